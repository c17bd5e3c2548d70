// The customize state read into a site it does not fit: an archive of another number of accelerator
// tables (none included) and a user tool bar the site cannot make fail the read, and the caller that
// asks for it receives the archive exception.
#include "tests/toolkit/bars/bars/CustomizeModeFixture.h"

#include <vector>

#include "framework/include/afx.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

namespace {

std::vector<BYTE> WrittenState(CVzCustomizeSite& site)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        EXPECT_TRUE(site.SerializeState(ar));
        ar.Close();
    }
    const UINT nLength = UINT(file.GetLength());
    BYTE* pData = file.Detach();
    std::vector<BYTE> bytes(pData, pData + nLength);
    free(pData);
    return bytes;
}

bool ReadState(CVzCustomizeSite& site, std::vector<BYTE> bytes)
{
    CMemFile file(bytes.data(), UINT(bytes.size()));
    CArchive ar(&file, CArchive::load);
    return site.SerializeState(ar);
}

// The cause of the archive exception the read passes on, or -1 when it passes none on.
int ThrownArchiveCause(CVzCustomizeSite& site, std::vector<BYTE> bytes)
{
    CMemFile file(bytes.data(), UINT(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try {
        site.SerializeState(ar, true);
    } catch (CArchiveException* pException) {
        const int nCause = pException->m_cause;
        pException->Delete();
        return nCause;
    }
    return -1;
}

INT_PTR UserBarCount(CVzCustomizeSite& site)
{
    CArray<CVzToolControlBar*, CVzToolControlBar*> arrBuiltIn, arrUser;
    site.GetBarLists(arrBuiltIn, arrUser);
    return arrUser.GetSize();
}

} // namespace

TEST_F(CustomizeModeTest, StateOfAnotherTableCountFailsToLoad)
{
    ASSERT_EQ(m_pSite->RemoveAccelTables(0), 1);
    const std::vector<BYTE> noTables = WrittenState(*m_pSite);
    ASSERT_TRUE(ReadState(*m_pSite, noTables)) << "a site without tables reads its own archive";
    ASSERT_NE(m_pSite->AddAccelTable(L"Default", true), nullptr);
    const std::vector<BYTE> oneTable = WrittenState(*m_pSite);
    ASSERT_TRUE(ReadState(*m_pSite, oneTable));

    EXPECT_FALSE(ReadState(*m_pSite, noTables)) << "an archive without tables, read by a site with one";
    EXPECT_EQ(ThrownArchiveCause(*m_pSite, noTables), int(CArchiveException::genericException));
    ASSERT_NE(m_pSite->AddAccelTable(L"Second", false), nullptr);
    EXPECT_FALSE(ReadState(*m_pSite, oneTable)) << "two tables cannot read an archive of one";
}

TEST_F(CustomizeModeTest, UserBarThatCannotBeMadeFailsTheLoad)
{
    CVzToolControlBar* pUser = m_pSite->CreateUserToolbar(L"Readings", 0, false);
    ASSERT_NE(pUser, nullptr);
    const UINT nUserId = UINT(pUser->GetDlgCtrlID());
    const std::vector<BYTE> state = WrittenState(*m_pSite);
    ASSERT_TRUE(ReadState(*m_pSite, state));
    ASSERT_EQ(UserBarCount(*m_pSite), 1) << "the user bar comes back";

    m_pSite->m_nRefusedUserBarId = nUserId;
    EXPECT_FALSE(ReadState(*m_pSite, state));
    EXPECT_EQ(UserBarCount(*m_pSite), 0) << "the user bars deleted before the failure stay deleted";
    EXPECT_EQ(ThrownArchiveCause(*m_pSite, state), int(CArchiveException::genericException));

    m_pSite->m_nRefusedUserBarId = 0;
    EXPECT_TRUE(ReadState(*m_pSite, state));
    EXPECT_EQ(UserBarCount(*m_pSite), 1);
}
