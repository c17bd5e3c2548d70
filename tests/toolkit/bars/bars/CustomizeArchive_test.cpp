// The customization's values and their archives: command tree nodes with their tips (golden bytes,
// round trips, truncated and foreign archives), key tips and screen tips, and the keyboard
// assignment tables with the accelerator tables they build.
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/include/afxpriv.h"

#include "toolkit/bars/commandbars/VzCustomizeCmdKeyTip.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdScreenTip.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/customize/CustomizeAccelTable.h"
#include "toolkit/core/commands/VzCmdIcon.h"

namespace {

using NODE = CVzCustomizeCmdTreeNode;
using Bytes = std::vector<BYTE>;

// Writes the customization's nodes, tips and key tables to memory, checks the bytes against ones
// spelled out by hand, then reads them back and compares again. Store turns a serialize call into
// a byte vector and Load feeds such a vector to one, so both reach the object through a lambda;
// the Append helpers build expected or damaged archives. The tip tests add copies made through an
// archive, and the key tests take one assignment table through a list of steps before archiving
// it.
template <class Write> Bytes Store(Write write)
{
    CMemFile file;
    {
        // The archive buffers its writes, so it is closed, and gone with this block, before the
        // length is read below.
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    // The length is taken before Detach, which leaves the file empty. Detach hands over a buffer
    // that came from malloc, so free releases it.
    const UINT nLength = UINT(file.GetLength());
    BYTE* pData = file.Detach();
    Bytes bytes(pData, pData + nLength);
    free(pData);
    return bytes;
}

// Reads the bytes; false when the archive throws.
template <class Read> bool Load(const Bytes& bytes, Read read)
{
    // The memory file wants a writable buffer and does not take it over, so it works on a copy.
    Bytes copy = bytes;
    CMemFile file(copy.data(), UINT(copy.size()));
    try {
        CArchive ar(&file, CArchive::load);
        read(ar);
        ar.Close();
        // True means only that nothing was thrown; bytes left over at the end go unnoticed here.
        return true;
    } catch (CException* pException) {
        pException->Delete();
        return false;
    }
}

void Append(Bytes& bytes, std::initializer_list<BYTE> more)
{
    bytes.insert(bytes.end(), more);
}
void AppendDword(Bytes& bytes, DWORD dw)
{
    Append(bytes, {BYTE(dw), BYTE(dw >> 8), BYTE(dw >> 16), BYTE(dw >> 24)});
}
// The framework's wide string form: FF FE FF, a length byte, UTF-16LE characters.
void AppendText(Bytes& bytes, const char* psz)
{
    // One length byte serves texts under 255 characters only; "Go" gives FF FE FF 02 47 00 6F 00.
    Append(bytes, {0xFF, 0xFE, 0xFF, BYTE(strlen(psz))});
    for (; *psz; ++psz)
        Append(bytes, {BYTE(*psz), 0});
}
void AppendNewClass(Bytes& bytes, const char* pszName)
{
    // The mark of a class met for the first time in an archive: the tag FFFF, the schema number 1,
    // the name's length as a word, then the name without a terminator.
    Append(bytes, {0xFF, 0xFF, 0x01, 0x00, BYTE(strlen(pszName)), 0});
    bytes.insert(bytes.end(), pszName, pszName + strlen(pszName));
}

Bytes EmptyIconBytes()
{
    // Taking the bytes from the icon itself keeps its format out of the node tests, which need
    // only match it.
    CVzCmdIcon icon;
    return Store([&](CArchive& ar) { icon.Serialize(ar); });
}

Bytes StoreNode(NODE& node)
{
    return Store([&](CArchive& ar) { node.Serialize(ar); });
}

// ---- Nodes ----

TEST(CustomizeCmdTreeNodeArchive, GoldenBytesOfANodeWithASecondScreenTip)
{
    NODE node(100, 101, nullptr, NODE::kStyleGroupStart, L"Go", L"&Go", L"n", 7);
    auto* pTip = new CVzCustomizeCmdScreenTip;
    pTip->m_sCaptionMain = L"C";
    // The first argument false picks the second of the two screen tips, hence kTipScreenSecond in
    // the expected bytes below.
    node.SetScreenTip(false, pTip, false);
    node.ModifyTipFlags(NODE::kTipKeyFirst); // stale: no key tip is present

    Bytes expected;
    AppendDword(expected, 100);
    AppendDword(expected, 101);
    // The writer adds the marker to the style because the node has a tip. It tells the reader that
    // tip flags and tips come next, ahead of the texts.
    AppendDword(expected, NODE::kStyleGroupStart | NODE::kStyleTipsArchived);
    AppendDword(expected, NODE::kTipScreenSecond);
    AppendNewClass(expected, "CVzCustomizeCmdScreenTip");
    // A new tip's first flag word: the separator line between its parts.
    AppendDword(expected, 1);
    AppendDword(expected, 0);
    AppendText(expected, "C");
    AppendText(expected, "");
    AppendText(expected, "");
    AppendText(expected, "");
    const Bytes bitmap = Store([](CArchive& ar) { CVzBitmap().Serialize(ar); });
    expected.insert(expected.end(), bitmap.begin(), bitmap.end());
    expected.insert(expected.end(), bitmap.begin(), bitmap.end());
    AppendText(expected, "Go");
    AppendText(expected, "&Go");
    AppendText(expected, "n");
    AppendText(expected, "");
    AppendText(expected, "");
    // 7 was passed to the constructor; 100, -2 and 250 are what the node holds when those
    // arguments are left out.
    for (DWORD dw : {DWORD(7), DWORD(100), DWORD(-2), DWORD(250)})
        AppendDword(expected, dw);
    AppendText(expected, "");
    // The number of children. Children would stand between this count and the icon, which the
    // runaway archive below builds on.
    AppendDword(expected, 0);
    const Bytes icon = EmptyIconBytes();
    expected.insert(expected.end(), icon.begin(), icon.end());

    EXPECT_EQ(StoreNode(node), expected);
    EXPECT_EQ(node.GetTipFlags(), NODE::kTipScreenSecond) << "presence bits follow the tips present";
}

TEST(CustomizeCmdTreeNodeArchive, StalePresenceBitsWithoutTipsAreNotWritten)
{
    NODE node(5, 5);
    node.ModifyTipFlags(NODE::kTipKeyFirst | NODE::kTipScreenFirst);
    const Bytes bytes = StoreNode(node);
    ASSERT_GE(bytes.size(), 12u);
    // The style is the third DWORD, bytes 8 to 11, so mask 0x20 in byte 11 is bit 0x20000000 of
    // the style.
    EXPECT_EQ(bytes[11] & 0x20, 0) << "no marker";
    NODE read;
    ASSERT_TRUE(Load(bytes, [&](CArchive& ar) { read.Serialize(ar); }));
    EXPECT_EQ(StoreNode(read), bytes);
    EXPECT_EQ(read.GetTipFlags(), 0u);
}

// A tree with tips, children, a derived marker bit and a field node survives a round trip unchanged.
TEST(CustomizeCmdTreeNodeArchive, TreesRoundTripWithTipsAndChildren)
{
    NODE root(1, 1, nullptr, 0, L"Root");
    auto* pChild = new NODE(2, 3, nullptr, NODE::kStyleTextField | 0x2, L"Field", L"Fi&eld", nullptr, 9, nullptr,
                            120, -1, 300);
    pChild->m_sExtraText = L"typed";
    pChild->SetDescription(L"fourth");
    pChild->SetCaption(L"fifth");
    auto* pKeys = new CVzCustomizeCmdKeyTip;
    pKeys->SetFromText(L"FX");
    pKeys->ModifyFlags2(0x44);
    pChild->SetKeyTip(true, pKeys, false);
    auto* pKeys2 = new CVzCustomizeCmdKeyTip;
    pKeys2->SetFromText(L"Q");
    pChild->SetKeyTip(false, pKeys2, false);
    auto* pScreen = new CVzCustomizeCmdScreenTip;
    pScreen->m_sTextSecondary = L"more";
    pScreen->m_dwFlags = CVzCustomizeCmdScreenTip::kSeparator;
    pChild->SetScreenTip(true, pScreen, false);
    root.AppendNode(pChild);
    auto* pPopup = new NODE(4, 4, nullptr, NODE::kStyleMenuPopup, L"Popup");
    pPopup->AppendNode(new NODE(5, 5, nullptr, NODE::kStyleGroupStart, L"Deep"));
    root.AppendNode(pPopup);
    root.ModifyStyle(0, NODE::kStyleDropDown); // a stored style comes back as it was

    const Bytes bytes = StoreNode(root);
    NODE read(77, 77);
    read.AppendNode(new NODE(8, 8)); // read in place: old children go
    ASSERT_TRUE(Load(bytes, [&](CArchive& ar) { read.Serialize(ar); }));
    // Equal bytes would not reveal two members swapped in both writing and reading, so the getters
    // below check where values landed.
    EXPECT_EQ(StoreNode(read), bytes);
    ASSERT_EQ(read.GetNodeCount(), 2);
    const NODE* pField = read.GetNodeAt(0);
    EXPECT_EQ(pField->GetParent(), &read);
    EXPECT_EQ(pField->GetCmdID(false), 2u);
    EXPECT_EQ(pField->GetCmdID(true), 3u);
    EXPECT_EQ(pField->m_sExtraText, CString(L"typed"));
    EXPECT_EQ(pField->GetFieldWidth(), 120);
    EXPECT_EQ(pField->GetDropDownWidth(), -1);
    ASSERT_NE(pField->GetKeyTip(true), nullptr);
    EXPECT_EQ(pField->GetKeyTip(true)->GetText(), CString(L"FX"));
    EXPECT_EQ(pField->GetKeyTip(true)->m_dwFlags2, 0x44u);
    EXPECT_EQ(pField->GetKeyTip(false)->GetText(), CString(L"Q"));
    EXPECT_TRUE(pField->GetOwnScreenTip(true)->IsEqual(*pScreen));
    EXPECT_EQ(read.GetNodeAt(1)->GetNodeAt(0)->GetOwnToolbarText(), CString(L"Deep"));
    // The node has children again, yet reading them in must not switch this bit on.
    EXPECT_EQ(read.GetStyle() & NODE::kStyleDropDown, 0u);

    std::unique_ptr<NODE> pClone(root.CloneBySerialize());
    ASSERT_TRUE(pClone);
    EXPECT_EQ(StoreNode(*pClone), bytes);
}

// Every cut of a valid archive, and archives naming a foreign class or nesting without end, are
// refused with the framework's archive exception; nothing leaks or crashes.
TEST(CustomizeCmdTreeNodeArchive, TruncatedForeignAndRunawayArchivesAreRefused)
{
    NODE root(1, 1);
    auto* pChild = new NODE(2, 2, nullptr, 0, L"Child");
    auto* pTip = new CVzCustomizeCmdKeyTip;
    pTip->SetFromText(L"C");
    pChild->SetKeyTip(true, pTip, false);
    root.AppendNode(pChild);
    const Bytes bytes = StoreNode(root);
    // The loop stops one byte short of the full archive, which would load.
    for (size_t n = 0; n < bytes.size(); ++n) {
        NODE read;
        EXPECT_FALSE(Load(Bytes(bytes.begin(), bytes.begin() + n), [&](CArchive& ar) { read.Serialize(ar); }))
            << n << " of " << bytes.size() << " bytes";
    }

    // The child's class reference names a class that is not a node.
    Bytes foreign = bytes;
    const std::string name = "CVzCustomizeCmdTreeNode";
    // The root is serialized directly and so has no class mark; the first match is the child's.
    auto it = std::search(foreign.begin(), foreign.end(), name.begin(), name.end());
    ASSERT_NE(it, foreign.end());
    const std::string other = "CVzCustomizeCmdKeyTip";
    std::copy(other.begin(), other.end(), it);
    // The new name has 21 characters and the old one 23, so two are cut out, and the low byte of
    // the length word, two bytes before the name, changes from 23 to 21. The iterator stays valid,
    // as it lies before the cut.
    foreign.erase(it + other.size(), it + name.size());
    *(it - 2) = BYTE(other.size());
    NODE read;
    EXPECT_FALSE(Load(foreign, [&](CArchive& ar) { read.Serialize(ar); }));

    // A chain of nodes each claiming one child, deeper than any menu.
    Bytes deep;
    const Bytes one = StoreNode(*std::make_unique<NODE>(9, 9).get());
    for (int i = 0; i < 5000; ++i) {
        Bytes head(one.begin(), one.end() - EmptyIconBytes().size() - 4);
        deep.insert(deep.end(), head.begin(), head.end());
        AppendDword(deep, 1);
        // The first child introduces the class, which becomes entry 1 of the archive's table.
        // Later children refer to it by the word 0x8001, the class bit 0x8000 plus entry 1, stored
        // low byte first.
        if (i == 0)
            AppendNewClass(deep, "CVzCustomizeCmdTreeNode");
        else
            Append(deep, {0x01, 0x80}); // the class already written
    }
    EXPECT_FALSE(Load(deep, [&](CArchive& ar) { read.Serialize(ar); }));
}

// Whether the deep search takes a second argument of the type.
template <typename T, typename = void> struct DeepSearchTakes : std::false_type
{
};
template <typename T>
struct DeepSearchTakes<T, std::void_t<decltype(std::declval<const CVzCustomizeCmdTreeNode&>().FindNodeByIdDeep(
                              0u, std::declval<T>()))>> : std::true_type
{
};
static_assert(DeepSearchTakes<INT_PTR>::value && DeepSearchTakes<int>::value, "a start index is taken");
// A bool converts to a number silently, so FindNodeByIdDeep(10, true) would otherwise start after
// child 1.
static_assert(!DeepSearchTakes<bool>::value, "a flag where the start belongs is refused");

TEST(CustomizeCmdTreeNode, TextsIconsAndSearches)
{
    NODE root;
    root.AppendNode(new NODE(10, 10, nullptr, 0, L"Tool", L"Menu", L"name"));
    root.AppendNode(new NODE(11, 11, nullptr, NODE::kStyleGroupStart, nullptr, L"Only menu"));
    root.AppendNode(new NODE(10, 12, nullptr, 0, L"Tool"));
    EXPECT_EQ(root.FindNodeByText(L"Tool", NODE::kFindToolbarText), 0);
    // The start itself is left out: after child 0 the next match is child 2.
    EXPECT_EQ(root.FindNodeByText(L"Tool", NODE::kFindToolbarText, 0), 2);
    EXPECT_EQ(root.FindNodeByText(L"tool", NODE::kFindToolbarText), -1) << "case-sensitive";
    EXPECT_EQ(root.FindNodeByText(L"Tool", NODE::kFindToolbarText, 99), 0) << "out of range starts at the first";
    EXPECT_EQ(root.FindNodeByTextBackward(L"Tool", NODE::kFindToolbarText), 2);
    EXPECT_EQ(root.FindNodeByText(L"name", NODE::kFindName), 0);
    EXPECT_EQ(root.FindNodeById(12, -1, true), 2);
    EXPECT_EQ(root.FindNodeByIdBackward(10), 2);
    // The deep search looks at the children after the start, then depth first below every child.
    NODE* pDeep = new NODE(10, 10);
    root.GetNodeAt(1)->AppendNode(pDeep);
    EXPECT_EQ(root.FindNodeByIdDeep(10), root.GetNodeAt(0));
    EXPECT_EQ(root.FindNodeByIdDeep(10, 0), root.GetNodeAt(2));
    // No child comes after 2, so the search goes below the children and finds the node under child
    // 1.
    EXPECT_EQ(root.FindNodeByIdDeep(10, 2), pDeep);
    // The deep node has 10 as both IDs, so the miss comes from not going below the children, not
    // from which ID is compared.
    EXPECT_EQ(root.FindNodeByIdDeep(10, 2, false, false), nullptr);
    root.GetNodeAt(1)->RemoveNodes(0, -1);
    EXPECT_EQ(root.GetNodeAt(1)->GetToolbarText(nullptr), CString(L"Only menu"));
    EXPECT_EQ(root.GetNodeAt(0)->GetMenuText(nullptr), CString(L"Menu"));
    EXPECT_TRUE(root.IsAncestorOf(root.GetNodeAt(1)));
    EXPECT_FALSE(root.IsAncestorOf(&root));

    // Removing a node with the group fix takes the group start from the node in its place.
    root.GetNodeAt(0)->RemoveFromParent(true);
    // The first removal moved "Only menu" to index 0 and this one takes it out. The node made with
    // 10 and 12 is left and must not end up with a group start.
    root.GetNodeAt(0)->RemoveFromParent(true);
    ASSERT_EQ(root.GetNodeCount(), 1);
    EXPECT_EQ(root.GetNodeAt(0)->GetStyle() & NODE::kStyleGroupStart, 0u);

    // A node of the default style with an icon shows no tool-bar text unless asked to ignore the style.
    CVzCmdIcon icon;
    HBITMAP hBitmap = ::CreateBitmap(16, 16, 1, 32, nullptr);
    ASSERT_TRUE(icon.AssignFromHBitmap(hBitmap));
    NODE withIcon(20, 20, nullptr, 0, L"Text", nullptr, nullptr, 0, &icon);
    EXPECT_EQ(withIcon.GetToolbarText(nullptr), CString());
    EXPECT_EQ(withIcon.GetToolbarText(nullptr, true), CString(L"Text"));
    withIcon.ModifyStyle(NODE::kDisplayTextAlways);
    EXPECT_EQ(withIcon.GetToolbarText(nullptr), CString(L"Text"));
    EXPECT_EQ(withIcon.GetToolbarIcon(nullptr), nullptr) << "text only: no image on the tool bar";
    // Added on top of kDisplayTextAlways, which is not cleared; the image shows again, from the
    // node's own icon.
    withIcon.ModifyStyle(NODE::kDisplayImageAndText);
    EXPECT_EQ(withIcon.GetToolbarIcon(nullptr), &withIcon.GetIcon());
}

// ---- Tips ----

TEST(CustomizeCmdTips, KeyTipArchiveAndCopies)
{
    CVzCustomizeCmdKeyTip tip;
    tip.SetFromText(L"AB");
    tip.ModifyFlags1(0x3);
    Bytes expected;
    AppendDword(expected, 3);
    AppendDword(expected, 0);
    // A word with the number of characters, then four bytes for each. With the two flag words the
    // tip takes 18 bytes.
    Append(expected, {0x02, 0x00, 'A', 0, 0, 0, 'B', 0, 0, 0});
    EXPECT_EQ(Store([&](CArchive& ar) { tip.Serialize(ar); }), expected);
    std::unique_ptr<CVzCustomizeCmdKeyTip> pCopy(tip.CloneBySerialize());
    ASSERT_TRUE(pCopy);
    EXPECT_TRUE(pCopy->IsEqual(tip));
    EXPECT_EQ(pCopy->m_dwFlags1, 3u);

    CVzCustomizeCmdScreenTip screen;
    screen.ModifyFlags2(0x8);
    EXPECT_TRUE(screen.IsEmpty()) << "flag words alone leave a tip empty";
    screen.m_sCaptionMain = L"Caption";
    std::unique_ptr<CVzCustomizeCmdScreenTip> pScreenCopy(screen.CloneBySerialize());
    ASSERT_TRUE(pScreenCopy);
    EXPECT_TRUE(pScreenCopy->IsEqual(screen));
    // The line is turned off first, so that Empty has something to change back.
    screen.ModifyFlags1(0, CVzCustomizeCmdScreenTip::kSeparator);
    screen.Empty();
    EXPECT_TRUE(screen.IsEmpty());
    EXPECT_EQ(screen.m_dwFlags, CVzCustomizeCmdScreenTip::kSeparator) << "emptying turns the line on again";
    EXPECT_EQ(screen.m_dwFlags2, 0u) << "and clears the second flag word";
}

// ---- Keyboard assignments ----

CVzCustomizeCmdKeyInfo Key(WORD nKey, bool bCtrl = false, bool bAlt = false, bool bShift = false)
{
    return CVzCustomizeCmdKeyInfo(nKey, true, bCtrl, bAlt, bShift);
}

TEST(CustomizeKeys, PackedKeysAndAccelEntries)
{
    // 0x10000 marks a virtual key; Ctrl and Alt add 0x80000 and 0x100000 between them, which gives
    // 0x190041.
    EXPECT_EQ(Key(0x41, true, true).Pack(), 0x41u + 0x10000 + 0x80000 + 0x100000);
    const ACCEL accel = Key(VK_F5, false, false, true).ToAccel(123);
    EXPECT_EQ(accel.fVirt, FVIRTKEY | FSHIFT);
    EXPECT_EQ(accel.key, VK_F5);
    EXPECT_EQ(accel.cmd, 123);
    EXPECT_EQ(CVzCustomizeCmdKeyInfo::FromAccel(accel), Key(VK_F5, false, false, true));
    EXPECT_EQ(CVzCustomizeCmdKeyInfo(L'x', false, false, false, false).Pack(), DWORD(L'x'));
}

TEST(CustomizeKeys, AssignmentsMoveKeysBetweenCommands)
{
    CustomizeAccelTable table(nullptr, L"Default");
    ASSERT_TRUE(table.LoadTrees(true));
    EXPECT_FALSE(table.LoadTrees(true)) << "trees exist already";
    EXPECT_EQ(table.GetAccelTable(false), nullptr) << "no keys: no table";

    struct Step
    {
        const char* pszName;
        UINT nCmdId;
        CVzCustomizeCmdKeyInfo key;
        bool bRemove;
        // The keys of commands 1 and 2 afterwards.
        std::vector<DWORD> keys1, keys2;
    };
    const DWORD ctrlN = Key('N', true).Pack(), ctrlO = Key('O', true).Pack(), f2 = Key(VK_F2).Pack();
    // The rows build on each other, so their order matters. A new key goes to the end of its
    // command's list, and a key has one owner: Ctrl+N given to 2 leaves 1, which keeps F2, and
    // stands after Ctrl+O.
    const Step steps[] = {
        {"Ctrl+N to 1", 1, Key('N', true), false, {ctrlN}, {}},
        {"F2 to 1 goes first", 1, Key(VK_F2), false, {ctrlN, f2}, {}},
        {"Ctrl+O to 2", 2, Key('O', true), false, {ctrlN, f2}, {ctrlO}},
        {"Ctrl+O again to 2 changes nothing", 2, Key('O', true), false, {ctrlN, f2}, {ctrlO}},
        {"Ctrl+N moves to 2", 2, Key('N', true), false, {f2}, {ctrlO, ctrlN}},
        {"F2 removed leaves 1 without keys", 0, Key(VK_F2), true, {}, {ctrlO, ctrlN}},
    };
    for (const Step& step : steps) {
        if (step.bRemove)
            EXPECT_EQ(table.RemoveKey(step.key), 1u) << step.pszName;
        else
            table.AssignKey(step.nCmdId, step.key);
        const std::vector<DWORD>* pExpected[] = {&step.keys1, &step.keys2};
        for (UINT nCmd = 1; nCmd <= 2; ++nCmd) {
            CVzCustomizeCmdKeySet keys;
            std::vector<DWORD> packed;
            // A command without keys gives false and must be missing from the map; packed then
            // stays empty and matches the row's {}.
            if (table.GetKeySet(nCmd, keys))
                for (INT_PTR i = 0; i < keys.GetSize(); ++i)
                    packed.push_back(keys[i].Pack());
            else
                EXPECT_EQ(table.GetCmdKeys().Lookup(nCmd), nullptr) << step.pszName << ": no empty entry";
            EXPECT_EQ(packed, *pExpected[nCmd - 1]) << step.pszName << ", command " << nCmd;
        }
    }
    EXPECT_EQ(table.GetCommandForKey(Key('N', true)), 2u);

    // With false the table object keeps the handle, so the test does not destroy it; with true the
    // caller gets a copy and must.
    HACCEL hAccel = table.GetAccelTable(false);
    ASSERT_NE(hAccel, nullptr);
    EXPECT_EQ(table.GetAccelTable(false), hAccel) << "kept while the keys stay";
    ACCEL entries[4] = {};
    ASSERT_EQ(::CopyAcceleratorTable(hAccel, entries, 4), 2);
    HACCEL hCopy = table.GetAccelTable(true);
    ASSERT_NE(hCopy, nullptr);
    EXPECT_NE(hCopy, hAccel);
    EXPECT_EQ(::CopyAcceleratorTable(hCopy, nullptr, 0), 2);
    ::DestroyAcceleratorTable(hCopy);

    // The key map's archive, read into a second table; Reset All empties an empty default.
    const Bytes bytes = Store([&](CArchive& ar) { table.SerializeKeys(ar); });
    // A count, then a key and a command as DWORDs for each assignment: 4 + 2 * 8 = 20 bytes.
    ASSERT_EQ(bytes.size(), 4u + 2 * 8);
    CustomizeAccelTable second(nullptr, L"Second");
    ASSERT_TRUE(second.LoadTrees(false));
    ASSERT_TRUE(Load(bytes, [&](CArchive& ar) { second.SerializeKeys(ar); }));
    EXPECT_EQ(second.GetCommandForKey(Key('O', true)), 2u);
    EXPECT_EQ(second.GetCmdKeys().Lookup(2)->GetSize(), 2);
    // This table's defaults hold no keys, so the reset drops the ones read instead of restoring
    // them.
    second.ResetKeys();
    EXPECT_EQ(second.GetCommandForKey(Key('O', true)), 0u);
    EXPECT_EQ(second.GetAccelTable(false), nullptr);

    // A key outside the packed form or a command outside the accelerator range is a bad archive.
    for (DWORD dwBad : {0x00200041u, 0u, 0x10000u}) {
        Bytes bad;
        AppendDword(bad, 1);
        // The first value goes in as the key, with command 5; the other two go in as the command
        // for a valid Ctrl+N. 0x10000 does not fit the 16-bit command of an accelerator entry.
        AppendDword(bad, dwBad == 0x00200041u ? dwBad : ctrlN);
        AppendDword(bad, dwBad == 0x00200041u ? 5 : dwBad);
        CustomizeAccelTable third(nullptr, L"Third");
        EXPECT_FALSE(Load(bad, [&](CArchive& ar) { third.SerializeKeys(ar); })) << std::hex << dwBad;
    }
}

} // namespace
