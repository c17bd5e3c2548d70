// CVzFormulaInplaceEdit: the in-place editor of a spreadsheet cell. Where the grid allows it, it is a
// rich edit that parses the formula after every change, colours its references, literals and function
// names, lets the grid outline the referenced cells, offers a list of function and range names that
// filters itself to the identifier being typed, shows the signature of the function whose arguments
// the caret is in, and lets the user point at cells: a click inserts or changes a reference, the
// handles of a highlighted reference drag it, and in point mode the arrows move the reference.
#pragma once

#include "toolkit/formula/VzFormulaEditorSink.h"
#include "toolkit/formula/window/VzFormulaInplaceListBox.h"
#include "toolkit/grid/editors/VzGridInplaceEdit.h"
#include "toolkit/grid/scroll/VzNSB.h"

#include <richedit.h>

#include <memory>

class CVzFormulaDataManager;
class CVzFormulaGridCell;
class CVzFormulaGridWnd;
class CVzFormulaInplaceTipWnd;
class CVzFormulaItem;

class CVzFormulaInplaceEdit : public CVzGridInplaceEdit, public CVzFormulaEditorSink
{
public:
    static constexpr UINT_PTR kAnimationTimer = 777;
    static constexpr UINT kMsgUpdateTip = WM_USER + 22;
    // State bits: highlighting being rebuilt, point mode, the editor inserting text itself.
    static constexpr BYTE kStateRebuilding = 0x1, kStatePointMode = 0x2, kStateInserting = 0x4;
    // Twips between the tab stops, and their count.
    static constexpr int kTabStopCount = 32;

    CVzFormulaInplaceEdit(HWND hWndParent, const GridCellPlace& place, CVzGridCell* pCell, const CRect& rcEditor,
                          int nPrevColumn, int nPrevRow);
    ~CVzFormulaInplaceEdit() override;

    bool CreateEditor() override;

    // The reference item at the caret reference, the animation advanced by a step when asked; null
    // (and point mode ended) when there is none.
    virtual CVzFormulaItem* AdvancePointAnimation(bool bAdvance);
    virtual void StopPointMode();
    virtual CVzFormulaGridCell* GetFormulaCell();
    virtual CVzFormulaGridWnd* GetFormulaGrid();
    CVzFormulaDataManager& GetDataManager() override;
    virtual void RebuildHighlighting();
    void ReplaceTextRange(int nStart, int nEnd, LPCTSTR pszText) override;
    void FormatTextRange(int nStart, int nEnd, bool bBold, bool bItalic, COLORREF clr) override;
    bool QueryReferenceHook(CVzFormulaItem& item) override;
    virtual void DragReferenceHandle(const GridHitInfo& hit);
    // Inserts or changes the reference at the caret for the clicked cell or header, then follows the
    // mouse while the button is held; false when the text takes no reference.
    virtual bool InsertReferenceByClick(const GridHitInfo& hit);
    virtual CVzFormulaInplaceListBox* GetFunctionList(bool bCreate);
    virtual CVzFormulaInplaceTipWnd* GetParameterTip();
    virtual void UpdateParameterTip(bool bPost);

    bool IsRichEdit() const { return m_bRichEdit; }
    bool IsPointMode() const { return (m_nState2 & kStatePointMode) != 0; }
    int GetAnimationPhase() const { return m_nAnimationPhase; }
    bool IsFunctionListVisible() const;
    // A message for the function list or one of its children.
    bool IsFunctionListMessage(const MSG& msg) const;
    // Whether a click on a cell would insert a reference: the formula features are on and the text is
    // a formula.
    bool AcceptsReferenceClick() const;
    const CVzFormulaItem* GetParseTree() const { return m_pTree.get(); }
    // The character range of the last change the rich edit reported (EN_PROTECTED), not counting
    // changes of the character format.
    CPoint GetProtectedChange() const { return m_protectedChange; }

protected:
    // The rich edit when the grid asks for it, else (or when it cannot be made) the class given.
    HWND CreateEditorWindow(DWORD dwExStyle, LPCTSTR pszClass, LPCTSTR pszName, DWORD dwStyle, int x, int y, int cx,
                            int cy, HWND hWndParent) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The reflected EN_CHANGE and EN_PROTECTED of the rich edit.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // The text changed: highlighting, then the function list.
    void OnTextChanged();
    void UpdateFunctionList();
    // Tab on the list: the identifier at the caret becomes the chosen name.
    void AcceptFunctionListRow();
    bool HandleListKey(UINT nKey);
    bool HandlePointModeKey(UINT nKey);
    // Parses the text, trying the repairs of a formula still being typed; null when none parses.
    std::unique_ptr<CVzFormulaItem> ParseForHighlighting(const CString& strText);
    CString GetText() const;
    CPoint GetSelection() const;
    // Writes the reference text for the rectangle over the caret reference span and moves the caret
    // behind it; answers whether the tree then has a reference item there.
    bool WriteCaretReference(const CRect& rcRange);
    void StartPointMode();
    // The modal mouse loop of pointing: nMode 0 extends from the anchor, 1 moves a corner, 2 moves the
    // whole range.
    void TrackPointing(CRect rcRange, CPoint anchor, int nHandleFlags, bool bWholeColumns, bool bWholeRows);
    void InvalidateGrid();

    CString m_strClassName;
    bool m_bRichEdit = false;
    BYTE m_nState2 = 0;
    int m_nAnimationPhase = 0;
    CHARFORMATW m_format{};
    CPoint m_protectedChange{0, 0};
    std::unique_ptr<CVzFormulaItem> m_pTree;
    std::unique_ptr<CVzNSB<CVzFormulaInplaceListBox>> m_pList;
    std::unique_ptr<CVzFormulaInplaceTipWnd> m_pTip;
};
