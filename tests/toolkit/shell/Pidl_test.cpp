// Item-id lists: raw list walks, combining, the holder over real folders, the archive form (including
// hostile stored data), the registry round trip and the owning array.
#include "tests/toolkit/shell/ShellTestSupport.h"
#include "toolkit/shell/pidl/VzArrayOfPIDLs.h"
#include "toolkit/shell/pidl/VzPIDL.h"
#include "toolkit/shell/pidl/VzPidlArchive.h"
#include "toolkit/shell/pidl/VzSiblingPidlMatch.h"
#include "toolkit/shell/base/VzShellBase.h"
#include "toolkit/shell/list/VzShellItemData.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// A raw list of items with the given data bytes, allocated like the shell's own lists.
LPITEMIDLIST MakeList(std::initializer_list<std::vector<BYTE>> items)
{
    // Each item is a two-byte size, low byte first, followed by its data. {{1, 2, 3}} becomes 5,
    // 0, 1, 2, 3, 0, 0, seven bytes in all.
    std::vector<BYTE> bytes;
    for (const auto& item : items) {
        // The size counts its own two bytes, so three data bytes give 5.
        const auto cb = static_cast<USHORT>(item.size() + 2);
        bytes.push_back(static_cast<BYTE>(cb & 0xFF));
        bytes.push_back(static_cast<BYTE>(cb >> 8));
        bytes.insert(bytes.end(), item.begin(), item.end());
    }
    // A size of zero ends the list. With no items these two bytes are the whole list, which is how
    // the desktop is written.
    bytes.push_back(0);
    bytes.push_back(0);
    // The block comes from the COM task allocator, as the holder that later takes the list frees
    // it. The caller owns the result.
    auto pidl = static_cast<LPITEMIDLIST>(::CoTaskMemAlloc(bytes.size()));
    std::memcpy(pidl, bytes.data(), bytes.size());
    return pidl;
}

CVzPIDL Holder(std::initializer_list<std::vector<BYTE>> items)
{
    CVzPIDL holder;
    // The holder takes over the list itself, so nothing is freed here.
    holder.Attach(MakeList(items));
    return holder;
}

// Copies the whole list with its terminator, so lists can be compared byte by byte. Null has size
// 0 and gives an empty vector.
std::vector<BYTE> BytesOf(LPCITEMIDLIST pidl)
{
    const auto p = reinterpret_cast<const BYTE*>(pidl);
    return std::vector<BYTE>(p, p + CVzPIDL::stat_GetSize(pidl));
}

std::vector<BYTE> ArchiveBytes(LPITEMIDLIST pidl)
{
    CMemFile file;
    {
        // The archive buffers what is written, so it is closed before the length of the file is
        // taken. Measured earlier, the file could still look empty.
        CArchive ar(&file, CArchive::store);
        EXPECT_TRUE(SerializePidl(&pidl, ar, false));
        ar.Close();
    }
    const auto nLength = static_cast<UINT>(file.GetLength());
    std::vector<BYTE> bytes(nLength);
    // Writing left the position at the end, and reading has to start from the front.
    file.SeekToBegin();
    file.Read(bytes.data(), nLength);
    return bytes;
}

// Passes the holder's own pointer, so loading replaces the list it holds. The last argument,
// false, asks for failures as a return value and not as an exception.
bool LoadArchive(const std::vector<BYTE>& bytes, CVzPIDL& holder)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    return SerializePidl(&holder.m_pidl, ar, false);
}

} // namespace

TEST(PidlTest, RawListWalks)
{
    CVzPIDL empty, one, three;
    empty.Attach(MakeList({}));
    one.Attach(MakeList({{1, 2, 3}}));
    three.Attach(MakeList({{1}, {2, 2}, {3, 3, 3}}));
    // For three items the sizes are 3, 4 and 5. That gives 12 bytes of data, 14 with the
    // terminator, and the last item starts at 3 + 4 = 7.
    const struct {
        const char* name;
        LPCITEMIDLIST pidl;
        int nSize, nDataSize, nItems, nLastOffset;
        bool bEmpty, bEmptyOrSingle;
    } rows[] = {
        {"null", nullptr, 0, 0, 0, 0, true, true},
        {"empty", empty, 2, 0, 0, 0, true, true},
        {"one item", one, 7, 5, 1, 0, false, true},
        {"three items", three, 14, 12, 3, 7, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CVzPIDL::stat_GetSize(row.pidl), row.nSize);
        EXPECT_EQ(CVzPIDL::stat_GetDataSize(row.pidl), row.nDataSize);
        EXPECT_EQ(CVzPIDL::stat_GetItemCount(row.pidl), row.nItems);
        EXPECT_EQ(CVzPIDL::stat_IsEmpty(row.pidl), row.bEmpty);
        EXPECT_EQ(CVzPIDL::stat_IsEmptyOrSingle(row.pidl), row.bEmptyOrSingle);
        // A null list has no start to measure an offset from.
        if (row.pidl != nullptr) {
            EXPECT_EQ(reinterpret_cast<const BYTE*>(CVzPIDL::stat_GetLastItem(row.pidl)) -
                          reinterpret_cast<const BYTE*>(row.pidl),
                      row.nLastOffset);
        }
    }
    // Cutting the last item: one item leaves the desktop, three leave the first two.
    CVzPIDL parent;
    // The parent comes back as a new list, which the holder takes over.
    parent.Attach(CVzPIDL::stat_CopyParent(three));
    EXPECT_EQ(BytesOf(parent), BytesOf(Holder({{1}, {2, 2}})));
    // This cuts in place. The first cut turns the single item into the desktop and succeeds; the
    // second finds no item left and returns false.
    ASSERT_TRUE(CVzPIDL::stat_RemoveLastItem(one));
    EXPECT_TRUE(one.IsDesktop());
    EXPECT_FALSE(CVzPIDL::stat_RemoveLastItem(one));
}

TEST(PidlTest, CombineKeepsTheDesktopApartFromNothing)
{
    CVzPIDL empty, a, b;
    empty.Attach(MakeList({}));
    a.Attach(MakeList({{7, 7}}));
    b.Attach(MakeList({{8}, {9, 9, 9}}));
    CVzPIDL ab;
    ab.Attach(MakeList({{7, 7}, {8}, {9, 9, 9}}));
    // An expected null means no list at all, while the desktop is a real list of two bytes. The
    // first two rows differ only in the order of the arguments: the desktop survives as the first
    // list but not as the second after null.
    const struct {
        const char* name;
        LPCITEMIDLIST first, second, expected;
    } rows[] = {
        {"empty and null give the desktop", empty, nullptr, empty},
        {"null and empty give nothing", nullptr, empty, nullptr},
        {"null and null give nothing", nullptr, nullptr, nullptr},
        {"a list and the desktop give the list", a, empty, a},
        {"the desktop and a list give the list", empty, a, a},
        {"two lists join", a, b, ab},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CVzPIDL combined(row.first, row.second);
        // The holder's IsEmpty is true only when there is no list. It differs from stat_IsEmpty,
        // which is true for the desktop too.
        ASSERT_EQ(combined.IsEmpty(), row.expected == nullptr);
        if (row.expected != nullptr) {
            EXPECT_EQ(BytesOf(combined), BytesOf(row.expected));
        }
    }
    // Assigning a list into itself or from a part of itself keeps it sound.
    CVzPIDL self(ab);
    // The source is the very list being replaced, so it has to be copied before the old one is
    // freed.
    self = self.m_pidl;
    EXPECT_EQ(BytesOf(self), BytesOf(ab));
    // The last item runs straight into the terminator, so a pointer to it is by itself a valid
    // list of one item.
    self = CVzPIDL::stat_GetLastItem(ab);
    EXPECT_EQ(BytesOf(self), BytesOf(Holder({{9, 9, 9}})));
}

TEST(PidlTest, HoldersOverRealFolders)
{
    CVzShellLock lock;
    ASSERT_TRUE(lock.ShellIsValid());
    ShellTest::CTempFolder folder;
    ASSERT_TRUE(folder.MakeFile(_T("a.txt"), 10));
    ASSERT_TRUE(folder.MakeFolder(_T("sub")));

    // The paths are parsed into lists, so the file and folder have to exist on disk by now.
    CVzPIDL pidlFolder(folder.GetPath(), NULL), pidlFile(folder.PathOf(_T("a.txt")), NULL),
        pidlSub(folder.PathOf(_T("sub")), NULL);
    ASSERT_FALSE(pidlFolder.IsEmpty());
    ASSERT_FALSE(pidlFile.IsEmpty());
    EXPECT_EQ(pidlFolder.GetFileSystemPath().CompareNoCase(folder.GetPath()), 0);
    EXPECT_TRUE(pidlFolder.IsFolder());
    EXPECT_TRUE(pidlSub.IsFolder());
    EXPECT_FALSE(pidlFile.IsFolder());
    EXPECT_EQ(pidlFile.GetDisplayName(nullptr, SHGDN_INFOLDER | SHGDN_FORPARSING), CString(_T("a.txt")));
    // A folder on disk can be watched; an empty holder and the shell location named by its
    // identifier cannot.
    EXPECT_TRUE(pidlFolder.IsWatchableLocation());
    EXPECT_FALSE(CVzPIDL().IsWatchableLocation());
    EXPECT_FALSE(CVzPIDL(_T("::{20D04FE0-3AEA-1069-A2D8-08002B30309D}"), NULL).IsWatchableLocation());

    // The file's parent is the folder; a copy compares equal, another item does not.
    CVzPIDL parent;
    parent.Attach(CVzPIDL::stat_CopyParent(pidlFile));
    EXPECT_TRUE(parent == pidlFolder);
    EXPECT_TRUE(CVzPIDL(pidlFile).IsEqual(pidlFile));
    EXPECT_FALSE(pidlSub.IsEqual(pidlFile));
    // Two missing lists are equal, but the desktop checked below is a list and so is not equal to
    // null.
    EXPECT_TRUE(CVzPIDL().IsEqual(nullptr));
    CVzPIDL desktop;
    ASSERT_TRUE(desktop.GetSpecialFolderLocation(NULL, CSIDL_DESKTOP));
    EXPECT_TRUE(desktop.IsDesktop());
    EXPECT_FALSE(desktop.IsEqual(nullptr));

    // The folder comes back with a reference for the caller, released below once the name has been
    // asked through it.
    IShellFolder* pParent = pidlFile.GetParentFolder();
    ASSERT_NE(pParent, nullptr);
    EXPECT_EQ(pidlFile.GetDisplayName(pParent, SHGDN_INFOLDER | SHGDN_FORPARSING), CString(_T("a.txt")));
    pParent->Release();
    EXPECT_TRUE(CVzPIDL::stat_PathParses(folder.GetPath()));
    // The path fails because the folder above its last part does not exist either.
    EXPECT_FALSE(CVzPIDL::stat_PathParses(folder.PathOf(_T("missing\\deeper"))));
}

// Items of a folder as its enumeration gives them are found from lists parsed apart, and the answers
// asked with the holding folder given are those asked without it.
TEST(PidlTest, SiblingMatchAndAnswersFromTheHoldingFolder)
{
    CVzShellLock lock;
    ASSERT_TRUE(lock.ShellIsValid());
    ShellTest::CTempFolder folder;
    // "other" has to come before "other\a". The inner folder shares its name with the outer "a",
    // so a match by name alone would be wrong.
    for (LPCTSTR name : {_T("a"), _T("b"), _T("other"), _T("other\\a")})
        ASSERT_TRUE(folder.MakeFolder(name));
    ASSERT_TRUE(folder.MakeFile(_T("c.txt"), 10));
    const CVzPIDL pidlFolder(folder.GetPath(), NULL);
    ASSERT_FALSE(pidlFolder.IsEmpty());

    IShellFolder* pDesktop = nullptr;
    IShellFolder* pFolder = nullptr;
    ASSERT_TRUE(SUCCEEDED(::SHGetDesktopFolder(&pDesktop)));
    ASSERT_TRUE(SUCCEEDED(pDesktop->BindToObject(pidlFolder, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&pFolder))));
    // The bound folder holds its own reference, so the desktop can be let go here.
    pDesktop->Release();
    std::vector<CVzPIDL> enumerated;
    IEnumIDList* pEnum = nullptr;
    ASSERT_EQ(pFolder->EnumObjects(NULL, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &pEnum), S_OK);
    LPITEMIDLIST pidlChild = nullptr;
    while (pEnum->Next(1, &pidlChild, nullptr) == S_OK) {
        // The enumeration gives lists relative to the folder. Each is joined to the folder's list
        // to make a full one, and the relative list is then freed.
        enumerated.emplace_back(pidlFolder, pidlChild);
        CVzPIDL::stat_Free(pidlChild);
    }
    pEnum->Release();
    // Four direct items: "a", "b", "other" and "c.txt". The folder inside "other" is not among
    // them.
    ASSERT_EQ(enumerated.size(), 4u);

    const struct {
        LPCTSTR parsed;
        LPCTSTR matched; // the enumerated item it is, or none
    } rows[] = {{_T("a"), _T("a")}, {_T("c.txt"), _T("c.txt")}, {_T("other\\a"), nullptr}};
    for (const auto& row : rows) {
        SCOPED_TRACE(CStringA(row.parsed).GetString());
        const CVzPIDL parsed(folder.PathOf(row.parsed), NULL);
        ASSERT_FALSE(parsed.IsEmpty());
        for (IShellFolder* pGiven : {static_cast<IShellFolder*>(nullptr), pFolder}) {
            // The folder is passed only when it really holds the parsed item. "other\a" lies
            // elsewhere, so both of its rounds run without one.
            const CVzSiblingPidlMatch match(parsed, row.matched != nullptr ? pGiven : nullptr);
            CString strFound;
            for (const CVzPIDL& item : enumerated) {
                // The names of all matches are strung together, so a second match would spoil the
                // comparison just as a missing one would.
                if (match.Matches(item))
                    strFound += item.GetDisplayName(nullptr, SHGDN_INFOLDER | SHGDN_FORPARSING);
            }
            EXPECT_EQ(strFound, CString(row.matched != nullptr ? row.matched : _T("")));
        }
    }
    // Nothing matches nothing, while a real list does not match a null item.
    EXPECT_TRUE(CVzSiblingPidlMatch(nullptr).Matches(nullptr));
    EXPECT_FALSE(CVzSiblingPidlMatch(pidlFolder).Matches(nullptr));

    for (const CVzPIDL& item : enumerated) {
        const CString strName = item.GetDisplayName(nullptr, SHGDN_INFOLDER | SHGDN_FORPARSING);
        SCOPED_TRACE(CStringA(strName).GetString());
        // The folder given must be the one that holds the item. It is another way to the same
        // answer, so path and attributes have to agree with those asked without it.
        EXPECT_EQ(item.GetFileSystemPath(pFolder).CompareNoCase(folder.PathOf(strName)), 0);
        EXPECT_EQ(item.GetFileSystemPath(pFolder), item.GetFileSystemPath());
        EXPECT_EQ(item.GetAttributes(CVzShellItemData::kAttributeMask, pFolder),
                  item.GetAttributes(CVzShellItemData::kAttributeMask));
    }
    pFolder->Release();
}

TEST(PidlTest, ArchiveFormAndHostileStoredLists)
{
    CVzPIDL desktop;
    desktop.Attach(MakeList({}));
    // A presence byte of 1, the size 2 as four bytes with the low byte first, then the two zero
    // bytes of the desktop's list.
    EXPECT_EQ(ArchiveBytes(desktop.m_pidl), (std::vector<BYTE>{1, 2, 0, 0, 0, 0, 0}));
    // A missing list is stored as a single 0, which keeps it apart from the desktop.
    EXPECT_EQ(ArchiveBytes(nullptr), (std::vector<BYTE>{0}));

    CVzPIDL list;
    list.Attach(MakeList({{1, 2}, {3}}));
    CVzPIDL loaded;
    // The holder starts with another list, to show that loading replaces what was there.
    loaded.Attach(MakeList({{5}}));
    ASSERT_TRUE(LoadArchive(ArchiveBytes(list.m_pidl), loaded));
    EXPECT_EQ(BytesOf(loaded), BytesOf(list));
    // A presence byte of 0 is a successful load of no list, so the holder ends up empty.
    ASSERT_TRUE(LoadArchive({0}, loaded));
    EXPECT_TRUE(loaded.IsEmpty());

    // After the presence byte and the four-byte size comes the list. 01 00 01 00 is a size of
    // 65537. In the later rows, a first item of 9 overruns a block of 4, an item size of 1 cannot
    // cover its own two bytes, and an item of 3 in a block of 5 is followed by 0, 1 where two
    // zeros are needed.
    const struct {
        const char* name;
        std::vector<BYTE> bytes;
    } hostile[] = {
        {"size 0", {1, 0, 0, 0, 0}},
        {"size past the bound", {1, 0x01, 0x00, 0x01, 0x00, 0, 0}},
        {"bytes missing", {1, 6, 0, 0, 0, 4, 0, 1}},
        {"item runs past the block", {1, 4, 0, 0, 0, 9, 0, 0, 0}},
        {"item count below its own size", {1, 4, 0, 0, 0, 1, 0, 0, 0}},
        {"no terminator at the end", {1, 5, 0, 0, 0, 3, 0, 7, 0, 1}},
        {"empty archive", {}},
    };
    for (const auto& row : hostile) {
        SCOPED_TRACE(row.name);
        CVzPIDL target;
        target.Attach(MakeList({{5}}));
        EXPECT_FALSE(LoadArchive(row.bytes, target));
        // A failed load does not leave the earlier list in place: the holder is emptied.
        EXPECT_TRUE(target.IsEmpty());
    }
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    // With no place to read the list from, the last argument decides how the failure is told:
    // false returns false, true throws.
    EXPECT_FALSE(SerializePidl(nullptr, ar, false));
    EXPECT_THROW(SerializePidl(nullptr, ar, true), CUserException*);
}

TEST(PidlTest, RegistryRoundTrip)
{
    CVzShellLock lock;
    ShellTest::CTempFolder folder;
    const LPCTSTR kCompany = _T("Zem8Tests"), kProduct = _T("ShellPidl"), kProfile = _T("Round trip");
    CVzPIDL saved(folder.GetPath(), NULL);
    // The first flag gives the direction: true saves, and false, used further down, loads.
    ASSERT_TRUE(saved.TransferThroughRegistry(kProfile, kCompany, kProduct, true, HKEY_CURRENT_USER, false));
    // The stored bytes earlier versions read: a presence byte, the list's size, the list itself.
    CMemFile stored;
    ASSERT_TRUE(ShellItemStateLoad(stored, kProfile, kCompany, kProduct, HKEY_CURRENT_USER, false));
    const DWORD nSize = DWORD(CVzPIDL::stat_GetSize(saved.m_pidl));
    // One presence byte, four bytes of size, then the list with its terminator.
    ASSERT_EQ(stored.GetLength(), 1 + sizeof(DWORD) + nSize);
    std::vector<BYTE> bytes(size_t(stored.GetLength()));
    stored.Read(bytes.data(), UINT(bytes.size()));
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(std::memcmp(&bytes[1], &nSize, sizeof(nSize)), 0);
    EXPECT_EQ(std::memcmp(&bytes[1 + sizeof(DWORD)], saved.m_pidl, nSize), 0);
    CVzPIDL restored;
    ASSERT_TRUE(restored.TransferThroughRegistry(kProfile, kCompany, kProduct, false, HKEY_CURRENT_USER, false));
    // The lists are compared as shell items, and the path then shows that the restored one still
    // leads to the same folder.
    EXPECT_TRUE(restored.IsEqual(saved));
    EXPECT_EQ(restored.GetFileSystemPath().CompareNoCase(folder.GetPath()), 0);
    CVzPIDL missing;
    // Loading a profile that was never saved reports failure.
    EXPECT_FALSE(missing.TransferThroughRegistry(_T("No such profile"), kCompany, kProduct, false,
                                                 HKEY_CURRENT_USER, false));
    ::RegDeleteTreeW(HKEY_CURRENT_USER, _T("Software\\Zem8Tests"));
}

TEST(PidlTest, SharedObjectsLiveWhileReferenced)
{
    // The count is shared by the whole process, so this test needs every earlier holder to have
    // let go.
    ASSERT_EQ(CVzShellBase::g_nShellRefCount, 0);
    {
        // Held by pointer so that the first lock can be dropped while the second still lives.
        auto pFirst = std::make_unique<CVzShellLock>();
        CVzShellLock second;
        // A second reference on one object counts once.
        EXPECT_TRUE(second.ShellAddRef(false));
        EXPECT_EQ(CVzShellBase::g_nShellRefCount, 2);
        pFirst.reset();
        EXPECT_TRUE(second.ShellIsValid());
        // One reference is left, which is enough to keep the shared desktop folder.
        EXPECT_NE(CVzShellBase::g_pShellFolderDesktop, nullptr);
    }
    // When the last reference goes, the shared desktop folder and allocator are let go and their
    // pointers set to null.
    EXPECT_EQ(CVzShellBase::g_nShellRefCount, 0);
    EXPECT_EQ(CVzShellBase::g_pShellFolderDesktop, nullptr);
    EXPECT_EQ(CVzShellBase::g_pShellMalloc, nullptr);
    // The system image list outlives the last reference, and the next lock finds the same handle.
    const HIMAGELIST hSmall = CVzShellBase::g_ilSysSmall.GetSafeHandle();
    EXPECT_NE(hSmall, nullptr);
    CVzShellLock third;
    EXPECT_TRUE(third.ShellIsValid());
    EXPECT_EQ(CVzShellBase::g_ilSysSmall.GetSafeHandle(), hSmall);
    // An object that never took a reference is not valid, even while another one holds the shell.
    // Releasing it must not lower the count, which stays at 1 for the third lock.
    CVzShellBase unreferenced;
    EXPECT_FALSE(unreferenced.ShellIsValid());
    unreferenced.ShellRelease();
    EXPECT_EQ(CVzShellBase::g_nShellRefCount, 1);
}

// The overlays are the images the shell names for them; an overlay it names none for stays empty.
TEST(PidlTest, OverlayIconsAreTheOnesTheShellNames)
{
    CVzShellLock lock;
    ASSERT_TRUE(lock.ShellIsValid());
    EXPECT_TRUE(CVzShellBase::LoadOverlayIcons());
    const struct {
        unsigned nKind;
        const CVzCmdIcon& small;
        const CVzCmdIcon& large;
    } overlays[] = {{IDO_SHGIOI_SHARE, CVzShellBase::g_iconShareSmall, CVzShellBase::g_iconShareLarge},
                    {IDO_SHGIOI_LINK, CVzShellBase::g_iconLinkSmall, CVzShellBase::g_iconLinkLarge},
                    {IDO_SHGIOI_SLOWFILE, CVzShellBase::g_iconSlowFileSmall, CVzShellBase::g_iconSlowFileLarge}};
    for (const auto& overlay : overlays) {
        SCOPED_TRACE(overlay.nKind);
        // The shell answers with a negative index when it has no such overlay. Which overlays
        // exist depends on the system, so the expected result is asked for here and not fixed.
        const bool bNamed = ::SHGetIconOverlayIndexW(nullptr, int(overlay.nKind)) > 0;
        EXPECT_EQ(overlay.small.IsEmpty(), !bNamed);
        EXPECT_EQ(overlay.large.IsEmpty(), !bNamed);
    }
}

TEST(PidlTest, OwningArray)
{
    CVzPIDL a, b;
    a.Attach(MakeList({{1}}));
    b.Attach(MakeList({{2}}));
    CVzArrayOfPIDLs array;
    // An index of -1 appends. After the three accepted inserts the slots are b, a and an empty
    // one.
    EXPECT_TRUE(array.InsertAt(-1, a));
    EXPECT_TRUE(array.InsertAt(-1, nullptr));
    EXPECT_TRUE(array.InsertAt(0, b));
    // Index 5 lies past the end of three slots, so it is refused and the array stays as it was.
    EXPECT_FALSE(array.InsertAt(5, a));
    ASSERT_EQ(array.GetCount(), 3);
    EXPECT_EQ(BytesOf(*array.GetAt(0)), BytesOf(b));
    // The array holds its own copy: the bytes are the same but the pointer is not.
    EXPECT_NE(array.GetAt(0)->m_pidl, b.m_pidl);
    // An empty slot and an index out of range both give null, so null alone does not tell which it
    // was.
    EXPECT_EQ(array.GetAt(2), nullptr);
    EXPECT_EQ(array.GetAt(7), nullptr);
    EXPECT_TRUE(array.SetAt(0, nullptr));
    // The slots are now empty, a, empty. Two are removed and a moves to the front.
    EXPECT_EQ(array.RemoveEmptySlots(), 2);
    ASSERT_EQ(array.GetCount(), 1);
    EXPECT_EQ(BytesOf(*array.GetAt(0)), BytesOf(a));
    // A start past the end removes nothing, and a count too large is cut to what is there, so
    // asking for 10 removes 1.
    EXPECT_EQ(array.RemoveAt(3, 1), 0);
    EXPECT_EQ(array.RemoveAt(0, 10), 1);
    EXPECT_EQ(array.GetCount(), 0);
}
