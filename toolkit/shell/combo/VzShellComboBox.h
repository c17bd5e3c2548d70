// CVzShellComboBox: the location combo. Its drop-down is a small folder tree (CVzShellContentNode): the
// desktop, the desktop's folders, the drives of My Computer and every ancestor of the current location,
// each drawn with its shell icon and indented by its depth. With an edit field it shows file-system
// paths and moves to a path typed there when Enter is pressed. Every move to another location, also one
// asked for through DelayFocusPIDL, is told to the parent through
// CVzShellComboBox::g_nMsgShellLocationChanged; a pick in the drop-down arrives one message later.
#pragma once

#include "toolkit/shell/dialogs/ComApartmentScope.h"
#include "toolkit/controls/combo/VzComboBox.h"
#include "toolkit/shell/base/VzShellBase.h"
#include "toolkit/shell/combo/VzShellContentNode.h"
#include "toolkit/shell/messages/VzShellDelayFocus.h"

#include <optional>
#include <vector>

class CVzShellComboBox : public CVzComboBox, public CVzShellBase
{
public:
    static const UINT g_nMsgShellLocationChanged;
    // Flag bits.
    static constexpr BYTE kFlagIncludeHidden = 0x01;
    static constexpr BYTE kFlagHighlightWholeItem = 0x02;
    // In a combo with an edit field, entries and the field show file-system paths.
    static constexpr BYTE kFlagPathTexts = 0x04;
    static constexpr BYTE kFlagShellAutoComplete = 0x08;
    // Defaults; the pixel sizes are at 96 DPI and scaled on the y axis.
    static constexpr UINT kDefaultTextFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    static constexpr int kDefaultIndentStep = 19, kDefaultItemHeight = 18, kDefaultIconGap = 3;
    static constexpr BYTE kDefaultFlags = kFlagIncludeHidden | kFlagPathTexts;
    static constexpr DWORD kDefaultAutoCompleteFlags = 0x50000009;
    static constexpr DWORD kDefaultAnyOfAttributes = 0xFF378177;

    CVzShellComboBox() = default;
    ~CVzShellComboBox() override;

    // True also when nothing changed; null is the desktop.
    bool SetCurrentLocation(LPCITEMIDLIST pidl);
    // A path the desktop folder parses; an empty text is the desktop. False when it does not parse.
    bool SetCurrentLocationFromPath(LPCTSTR lpszPath);
    const CVzPIDL& GetCurrentLocation() const { return m_pidlCurrent; }
    virtual void RebuildItems();
    virtual void NotifyLocationChanged();
    // Moves there on a message posted to the combo (the last location asked wins).
    bool DelayFocusPIDL(LPCITEMIDLIST pidl);
    // The absolute location of an entry (-1: the selected one).
    bool GetEntryPidl(int nEntry, CVzPIDL& pidl) const;
    int GetEntryDepth(int nEntry) const;
    const CVzShellContentNode& GetTopNode() const { return m_nodeTop; }
    // Entries and the edit field show file-system paths: the path flag and an edit field.
    bool IsPathMode() const;
    // Enter in the edit field moves to the typed location; true when the key was used.
    bool SpyEditEnter(const MSG& msg);

    HWND ShellGetOwnerWindow() const override { return m_hWnd; }
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    bool OnHookSpyFallback(MSG& msg) override;

    UINT m_nTextFormat = kDefaultTextFormat;
    int m_nIndentStep = kDefaultIndentStep;
    int m_nItemHeight = kDefaultItemHeight;
    int m_nIconGap = kDefaultIconGap;
    BYTE m_nFlags = kDefaultFlags;
    DWORD m_dwAutoCompleteFlags = kDefaultAutoCompleteFlags;
    // Tested against the attributes of CVzShellContentNode::kAttributeQuery.
    DWORD m_dwAnyOfAttributes = kDefaultAnyOfAttributes;
    DWORD m_dwRequiredAttributes = 0;
    DWORD m_dwExcludedAttributes = 0;

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;
    void PostNcDestroy() override;

private:
    int ScaledItemHeight() const;
    CVzShellContentNode::Filter MakeFilter() const;
    // The text of a location: its path in path mode, else (and for places without one) its name.
    CString LocationText(const CVzPIDL& pidl, bool bPathMode) const;
    // In path mode the edit field shows the current location's path.
    void ShowLocationText();
    CVzShellContentNode* GetNode(int nEntry) const;
    void ClearNodes();

    // The shell's completion object needs an apartment on this thread for as long as the field lives.
    std::optional<ComApartmentScope> m_apartment;
    CVzShellDelayFocus m_delayFocus;
    CVzPIDL m_pidlCurrent;
    CVzShellContentNode m_nodeTop;
    // The tree in pre-order: entry i shows node i.
    std::vector<CVzShellContentNode*> m_arrNodes;
};
