// A check of the four text editors (plain, masked, system number, system currency) may end the edit
// while the editor asks it: a check that takes the focus (as a message box refusing a character does),
// cancels the edit, or destroys the editor deletes the editor before the check returns. The editor must
// not be used after that. To see any such use, the memory a test editor is deleted from is not freed
// but holds a fresh, inert editor of the same kind (a sentinel); a write or a virtual call reaching it
// shows as a changed sentinel.
#include "tests/toolkit/grid/provider/ProviderGridFixture.h"

#include "tests/support/WindowTestHarness.h"
#include "toolkit/grid/cells/model/VzGridCellOwnEditor.h"
#include "toolkit/grid/cells/numbers/VzGridCellSystemNumber.h"
#include "toolkit/grid/cells/text/VzGridCellStringMasked.h"
#include "toolkit/grid/editors/VzGridInplaceEdit.h"
#include "toolkit/grid/editors/VzGridInplaceEditMasked.h"
#include "toolkit/grid/editors/VzGridInplaceEditSystemCurrency.h"
#include "toolkit/grid/editors/VzGridInplaceEditSystemNumber.h"

#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

// An editor deleted in a test: whether its sentinel is as it was made, and how to free it at last.
struct DeletedEditor
{
    std::function<bool()> isUntouched;
    std::function<void()> free;
};
std::vector<DeletedEditor> g_deletedEditors;

template <class TEditor> class CWatchedEditor : public TEditor
{
public:
    CWatchedEditor(HWND hWndParent, const GridCellPlace& place, CVzGridCell* pCell, const CRect& rcEditor,
                   int nPrevColumn, int nPrevRow)
        : TEditor(hWndParent, place, pCell, rcEditor, nPrevColumn, nPrevRow)
    {
    }

    // The deleted editor's memory takes its sentinel and stays the test's until the test frees it.
    static void operator delete(void* p)
    {
        auto* pSentinel = new (p) CWatchedEditor(SentinelTag());
        g_deletedEditors.push_back({[pSentinel] { return pSentinel->IsUntouched(); },
                                    [pSentinel] {
                                        pSentinel->~CWatchedEditor();
                                        ::operator delete(pSentinel);
                                    }});
    }

    void EndEdit(bool bApply, UINT nKey) override
    {
        if (!NoteSentinelUse())
            TEditor::EndEdit(bApply, nKey);
    }
    bool ValidateEditorText(bool bEnding) override
    {
        return !NoteSentinelUse() && TEditor::ValidateEditorText(bEnding);
    }
    void CompleteEdit(bool bApply, UINT nKey) override
    {
        if (!NoteSentinelUse())
            TEditor::CompleteEdit(bApply, nKey);
    }
    bool QueryCellValidation(LPCTSTR pszInitial, LPCTSTR pszPrevious, CString& strNew, bool bEnding) override
    {
        return !NoteSentinelUse() && TEditor::QueryCellValidation(pszInitial, pszPrevious, strNew, bEnding);
    }

private:
    struct SentinelTag
    {
    };
    static constexpr BYTE kSentinelOptions = 0xFF;
    static constexpr const TCHAR* kSentinelText = _T("sentinel");

    explicit CWatchedEditor(SentinelTag) : TEditor(nullptr, GridCellPlace(), nullptr, CRect(), -1, -1)
    {
        m_bSentinel = true;
        this->m_nOptions = kSentinelOptions;
        this->m_strAccepted = kSentinelText;
    }
    bool NoteSentinelUse()
    {
        if (m_bSentinel)
            ++m_nSentinelUses;
        return m_bSentinel;
    }
    bool IsUntouched() const
    {
        return m_nSentinelUses == 0 && this->m_nOptions == kSentinelOptions &&
               this->m_strAccepted == kSentinelText;
    }

    bool m_bSentinel = false;
    int m_nSentinelUses = 0;
};

// The check of every cell below: (editor, ending) -> accepted.
std::function<bool(HWND, bool)> g_check;

// A cell of a text editor's kind that edits in the watched editor of that kind and checks through
// g_check.
template <class TCell, class TEditor> class CWatchingCell : public CScripted<TCell>
{
public:
    HWND CreateInplaceEdit(const GridCellPlace& place, HWND hWndParent, const CRect& rcEditor,
                           int nPrevColumn, int nPrevRow) override
    {
        return VzNewCellEditor<CWatchedEditor<TEditor>>(this, place, hWndParent, rcEditor, nPrevColumn,
                                                        nPrevRow);
    }
    bool OnEditNotify(const GridCellPlace&, HWND hWndEditor, LPCTSTR, LPCTSTR, CString&,
                      bool bEnding) override
    {
        return !g_check || g_check(hWndEditor, bEnding);
    }
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return CVzGridCell::stat_CloneAs(*this, pMalloc); }
};

enum class Kind
{
    Plain,
    Masked,
    Number,
    Currency
};

const char* Name(Kind kind)
{
    switch (kind) {
    case Kind::Plain:
        return "plain";
    case Kind::Masked:
        return "masked";
    case Kind::Number:
        return "number";
    default:
        return "currency";
    }
}

// How the check ends the edit while it is asked about a typed character, or when the edit ends.
enum class Interruption
{
    TakesFocus,
    CancelsTheEdit,
    DestroysTheEditorWhileEnding
};

class GridTextEditorValidation : public ProviderGridFixture
{
protected:
    void TearDown() override
    {
        g_check = nullptr;
        for (const DeletedEditor& editor : g_deletedEditors)
            editor.free();
        g_deletedEditors.clear();
        EXPECT_EQ(CScriptedCell::g_nCancels, 0) << "an editing loop outlived its script";
        ProviderGridFixture::TearDown();
    }

    void Place(Kind kind, int nColumn, int nRow)
    {
        switch (kind) {
        case Kind::Plain: {
            CWatchingCell<CVzGridCellString, CVzGridInplaceEdit> cell;
            cell.SetText(_T("text"), false);
            ASSERT_TRUE(Grid().RangeAssignCells(nColumn, nRow, &cell, 1, 1, 0, 0, false));
            break;
        }
        case Kind::Masked: {
            CWatchingCell<CVzGridCellStringMasked, CVzGridInplaceEditMasked> cell;
            cell.SetMask(_T("####"));
            cell.SetText(_T("1234"), false);
            ASSERT_TRUE(Grid().RangeAssignCells(nColumn, nRow, &cell, 1, 1, 0, 0, false));
            break;
        }
        case Kind::Number: {
            CWatchingCell<CVzGridCellSystemNumber, CVzGridInplaceEditSystemNumber> cell;
            cell.SetRange(0.0, 1000.0);
            cell.SetValue(12.5);
            ASSERT_TRUE(Grid().RangeAssignCells(nColumn, nRow, &cell, 1, 1, 0, 0, false));
            break;
        }
        case Kind::Currency: {
            CWatchingCell<CVzGridCellSystemCurrency, CVzGridInplaceEditSystemCurrency> cell;
            cell.SetRange(0.0, 1000.0);
            cell.SetValue(7.0);
            ASSERT_TRUE(Grid().RangeAssignCells(nColumn, nRow, &cell, 1, 1, 0, 0, false));
            break;
        }
        }
    }
};

TEST_F(GridTextEditorValidation, ACheckThatEndsTheEditLeavesTheDeletedEditorAlone)
{
    struct Case
    {
        const char* pszName;
        Interruption interruption;
        bool bAccepts;
    };
    const Case cases[] = {
        {"takes the focus and accepts", Interruption::TakesFocus, true},
        {"takes the focus and refuses", Interruption::TakesFocus, false},
        {"cancels the edit and refuses", Interruption::CancelsTheEdit, false},
        {"destroys the editor while the edit ends", Interruption::DestroysTheEditorWhileEnding, true},
    };
    for (const Kind kind : {Kind::Plain, Kind::Masked, Kind::Number, Kind::Currency}) {
        for (const Case& c : cases) {
            const std::string row = std::string(Name(kind)) + ", " + c.pszName;
            MakeGrid();
            Place(kind, 1, 2);
            const std::wstring strBefore = Text(1, 2);
            bool bInterrupted = false;
            g_check = [&](HWND hWndEditor, bool bEnding) {
                const bool bNow =
                    c.interruption == Interruption::DestroysTheEditorWhileEnding ? bEnding : !bEnding;
                if (bNow && !bInterrupted) {
                    bInterrupted = true;
                    switch (c.interruption) {
                    case Interruption::TakesFocus:
                        ::SetFocus(Grid().m_hWnd);
                        break;
                    case Interruption::CancelsTheEdit:
                        ::SendMessage(hWndEditor, WM_CANCELMODE, 0, 0);
                        break;
                    case Interruption::DestroysTheEditorWhileEnding:
                        ::DestroyWindow(hWndEditor);
                        break;
                    }
                }
                return c.bAccepts;
            };
            Script([] { PostChars(_T("5")); });
            if (c.interruption == Interruption::DestroysTheEditorWhileEnding)
                Script([] { PostKey(VK_RETURN); });
            DoubleClick(CellCenter(1, 2));
            WindowTest::PumpUntilIdle();
            EXPECT_TRUE(bInterrupted) << row;
            EXPECT_EQ(Grid().GetActiveEditorWindow(), nullptr) << row;
            ASSERT_EQ(g_deletedEditors.size(), 1u) << row << ": the editor is deleted once";
            EXPECT_TRUE(g_deletedEditors[0].isUntouched()) << row << ": the deleted editor was used";
            if (!c.bAccepts) {
                EXPECT_EQ(Text(1, 2), strBefore) << row << ": a refused character is not applied";
            }
            g_check = nullptr;
            for (const DeletedEditor& editor : g_deletedEditors)
                editor.free();
            g_deletedEditors.clear();
        }
    }
}

} // namespace
