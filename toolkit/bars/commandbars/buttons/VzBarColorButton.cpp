// CVzBarColorButton, in sections: construction and values; the icon; the drop-down; the command and
// the content-expand menu.
#include "toolkit/bars/commandbars/buttons/VzBarColorButton.h"

#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/menus/color/VzPopupColorMenuWnd.h"
#include "toolkit/menus/model/VzPopupMenuItemData.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

IMPLEMENT_DYNCREATE(CVzBarColorButton, CVzBarButton)

namespace {
constexpr int kIconSize = 16;
// The colour bar under a glyph: rows 12 to 15, columns 1 to 14.
constexpr int kBarTop = 12, kBarBottom = 16, kBarLeft = 1, kBarRight = 15;
constexpr COLORREF kGlyphKey = RGB(0xFF, 0x00, 0xFF);
// The letter A of icon kind 2: the theme's bold font made heavier, larger and serif.
constexpr int kLetterWeight = FW_HEAVY;
LPCTSTR const kLetterFace = _T("Times New Roman");
} // namespace

// ---- Construction and values ----

CVzBarColorButton::CVzBarColorButton(CVzToolControlBar* pBar, UINT nCmdId, DWORD dwStyle, COLORREF clrDefault,
                                     COLORREF clrSelected, LPARAM lNotifyValue)
    : CVzBarButton(pBar, nCmdId, dwStyle), m_clrDefault(clrDefault), m_clrSelected(clrSelected),
      m_lNotifyValue(lNotifyValue)
{
    // With the default arguments there is no bar, so this returns without storing an icon. During
    // construction the call runs this class's version, even when a derived class overrides it.
    RefreshIcon();
}

CVzCustomizeSite* CVzBarColorButton::GetBarSite() const
{
    return m_pBar && m_pBar->m_hWnd ? m_pBar->GetBarCustomizeSite() : nullptr;
}

CVzCustomizeSite* CVzBarColorButton::GetNodeSite() const
{
    return m_pCmdNode ? GetBarSite() : nullptr;
}

COLORREF CVzBarColorButton::GetColor(bool bSelected) const
{
    // The member colour goes to the site as the starting answer, and it is also the result when
    // the button has no node or its bar has no site.
    COLORREF clr = bSelected ? m_clrSelected : m_clrDefault;
    if (CVzCustomizeSite* pSite = GetNodeSite())
        pSite->GetColorButtonColors(const_cast<CVzBarColorButton*>(this), m_pCmdNode, clr, bSelected);
    return clr;
}

CString CVzBarColorButton::GetDefaultColorText() const
{
    // Unlike the colours, the texts are asked for without a node too, so the node passed here can
    // be null. The mutable member itself is handed over, so a text the site writes stays in it for
    // later calls.
    if (CVzCustomizeSite* pSite = GetBarSite())
        pSite->QueryColorDefaultText(const_cast<CVzBarColorButton*>(this), m_pCmdNode, m_sDefaultColorText);
    return m_sDefaultColorText;
}

CString CVzBarColorButton::GetCustomColorText() const
{
    if (CVzCustomizeSite* pSite = GetBarSite())
        pSite->QueryColorCustomText(const_cast<CVzBarColorButton*>(this), m_pCmdNode, m_sCustomColorText);
    return m_sCustomColorText;
}

void CVzBarColorButton::SetColor(COLORREF clr, bool bSelected)
{
    // The site is called before the comparison below, so it hears of every set, also one that
    // changes nothing, and the comparison works on the colour as the site left it.
    if (CVzCustomizeSite* pSite = GetBarSite())
        pSite->OnColorButtonSetColor(this, m_pCmdNode, clr, bSelected);
    COLORREF& clrMember = bSelected ? m_clrSelected : m_clrDefault;
    if (clrMember == clr)
        return;
    clrMember = clr;
    RefreshIcon();
}

LPARAM CVzBarColorButton::GetNotifyValue() const
{
    // A node's user value wins over the member. The setter writes both, so the button still
    // answers with the last value set through it if it no longer has a node.
    return m_pCmdNode ? m_pCmdNode->GetUserValue() : m_lNotifyValue;
}

void CVzBarColorButton::SetNotifyValue(LPARAM lValue)
{
    if (m_pCmdNode)
        m_pCmdNode->SetUserValue(lValue);
    m_lNotifyValue = lValue;
}

bool CVzBarColorButton::IsDefaultColorEntryShown() const
{
    return m_pCmdNode ? (m_pCmdNode->GetStyle() & kNodeDefaultEntry) != 0
                      : (m_nColorOptions & kOptDefaultEntry) != 0;
}

void CVzBarColorButton::SetDefaultColorEntryShown(bool bOn)
{
    // The flag goes into exactly one of the two arguments, so the node's bit is either added or
    // removed. The member below is kept in step, but the getter reads it only when there is no
    // node.
    if (m_pCmdNode)
        m_pCmdNode->ModifyStyle(bOn ? kNodeDefaultEntry : 0, bOn ? 0 : kNodeDefaultEntry);
    // Starting from 0x03, switching this entry off leaves 0x02 and switching it on again gives
    // 0x03; the custom entry's bit is not touched.
    m_nColorOptions = bOn ? BYTE(m_nColorOptions | kOptDefaultEntry) : BYTE(m_nColorOptions & ~kOptDefaultEntry);
}

bool CVzBarColorButton::IsCustomColorEntryShown() const
{
    return m_pCmdNode ? (m_pCmdNode->GetStyle() & kNodeCustomEntry) != 0
                      : (m_nColorOptions & kOptCustomEntry) != 0;
}

void CVzBarColorButton::SetCustomColorEntryShown(bool bOn)
{
    if (m_pCmdNode)
        m_pCmdNode->ModifyStyle(bOn ? kNodeCustomEntry : 0, bOn ? 0 : kNodeCustomEntry);
    m_nColorOptions = bOn ? BYTE(m_nColorOptions | kOptCustomEntry) : BYTE(m_nColorOptions & ~kOptCustomEntry);
}

// The kind is not range-checked: a value outside the named kinds is kept, and stat_DrawIcon draws
// it as the colour box.
void CVzBarColorButton::SetIconKind(int nKind)
{
    if (m_nIconKind == nKind)
        return;
    m_nIconKind = nKind;
    RefreshIcon();
}

// ---- The icon ----

// The icon lives in the command profile, so every button and menu item of the command shows it.
void CVzBarColorButton::RefreshIcon()
{
    // The profile is found through the bar's window, so before that window exists nothing is
    // stored, and RefreshIcon has to run again later for the command to get its icon.
    if (!m_pBar || !m_pBar->m_hWnd)
        return;
    LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(m_pBar->m_hWnd);
    if (!lpszProfile)
        return;
    CVzCmdIcon icon;
    GenerateIcon(icon);
    g_CmdManager->CmdSetIcon(lpszProfile, m_nEffectiveCmdId, icon);
}

bool CVzBarColorButton::LoadGlyphWithColorBar(CVzCmdIcon& icon, UINT nResourceId, COLORREF clr)
{
    CVzBitmap& image = icon.GetNormalImage();
    // On failure the icon is left empty and not half prepared; stat_DrawIcon ignores the result
    // and passes that empty icon on.
    if (!image.LoadBmpResource(MAKEINTRESOURCEW(nResourceId), RT_BITMAP, nullptr, true, false)) {
        icon.Empty();
        return false;
    }
    // The key colour is made transparent before the bar is drawn. In the other order, a chosen
    // colour equal to the key would lose its bar.
    image.SetAlphaInColorRange(kGlyphKey, 0, 0);
    // The bottom and right constants are exclusive: 4 rows of 14 pixels are filled, each with full
    // alpha so that the bar is opaque whatever the glyph had there.
    for (int y = kBarTop; y < kBarBottom; ++y)
        for (int x = kBarLeft; x < kBarRight; ++x)
            image.SetPixelColorAlpha(x, y, clr, 255);
    // The pixels were changed directly in the image, so the icon is notified only after the last
    // of them.
    icon.OnIconChanged();
    return true;
}

void CVzBarColorButton::GenerateIcon(CVzCmdIcon& icon)
{
    // Emptying first is what makes the test after the hook meaningful: an icon left over from the
    // caller would otherwise pass for the hook's answer, and the button's own drawing would be
    // skipped.
    icon.Empty();
    // Whatever the hook answers, an icon it filled is the one shown.
    if (CVzCustomizeSite* pSite = GetNodeSite()) {
        pSite->RenderColorButtonIcon(this, m_pCmdNode, GetColor(true), icon);
        if (!icon.IsEmpty())
            return;
    }
    stat_DrawIcon(icon, GetColor(true), m_nIconKind);
}

void CVzBarColorButton::stat_DrawIcon(CVzCmdIcon& icon, COLORREF clr, int nIconKind)
{
    icon.Empty();
    // The value -1 is dealt with before the switch, so the icon creators and the glyph loader
    // below receive real colours only.
    if (clr == COLORREF(-1)) {
        icon.GetNormalImage().CreateFilled(0, CSize(kIconSize, kIconSize), 0);
        icon.OnIconChanged();
        return;
    }
    HICON hIcon = nullptr;
    switch (nIconKind) {
    case kIconFrame:
        hIcon = CVzPaintManager::stat_CreateColorFrameIcon(clr);
        break;
    case kIconLetter: {
        CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
        LOGFONT lf = {};
        CFont font;
        // Without a theme manager, or when its font cannot be read, `font` stays without a handle
        // and the icon creator is given a null font.
        if (pPM && pPM->fontNormal.GetLogFont(&lf)) {
            lf.lfWeight = kLetterWeight;
            // A height of -12 becomes -18. The sign survives, so GDI still reads a negative height
            // as character height and not as cell height.
            lf.lfHeight = ::MulDiv(lf.lfHeight, 3, 2);
            _tcscpy_s(lf.lfFaceName, kLetterFace);
            font.CreateFontIndirect(&lf);
        }
        hIcon = CVzPaintManager::stat_CreateTextColorIconA(clr, HFONT(font.GetSafeHandle()));
        break;
    }
    // These two kinds fill the icon's image themselves, so they return here and skip the icon
    // handle step after the switch.
    case kIconFillGlyph:
    case kIconLineGlyph:
        LoadGlyphWithColorBar(icon, nIconKind == kIconFillGlyph ? kFillGlyphId : kLineGlyphId, clr);
        return;
    default:
        hIcon = CVzPaintManager::stat_CreateColorBoxIcon(clr);
        break;
    }
    // A null handle leaves the icon empty, as it was made on entry.
    if (hIcon)
        icon.AssignFromHIcon(hIcon, false);
}

// ---- The drop-down ----

void CVzBarColorButton::FillColorMenu(CVzPopupColorMenuWnd& popup) const
{
    // The cookie is the same value that DeliverCommand sends as the LPARAM of its colour message.
    popup.m_lCookie = GetNotifyValue();
    // The pop-up asks the customize site about the node (its hooks).
    popup.SetCmdNode(m_pCmdNode);
    // The options are assigned as a whole, so whatever the pop-up had set before is replaced by
    // the button's two entries.
    popup.m_nOptions = BYTE((IsDefaultColorEntryShown() ? CVzPopupColorMenuWnd::kShowDefaultButton : 0) |
                            (IsCustomColorEntryShown() ? CVzPopupColorMenuWnd::kShowCustomButton : 0));
    popup.m_clrDefault = GetColor(false);
    popup.m_clrSelected = GetColor(true);
    if (!GetDefaultColorText().IsEmpty())
        popup.m_sDefaultButtonText = GetDefaultColorText();
    if (!GetCustomColorText().IsEmpty())
        popup.m_sCustomButtonText = GetCustomColorText();
}

CVzPopupColorMenuWnd* CVzBarColorButton::CreateColorMenu()
{
    // Returns a filled pop-up that the caller must hand on or delete; every failure on the way
    // deletes what was made and returns null.
    if (!m_pBar || !m_pBar->m_hWnd)
        return nullptr;
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_InstantiateForWindow(
        m_pBar->m_hWnd, RUNTIME_CLASS(CVzPopupColorMenuWnd), LPARAM(this), 0);
    auto* pPopup = pMenu ? DYNAMIC_DOWNCAST(CVzPopupColorMenuWnd, pMenu) : nullptr;
    // This covers both a missing menu and one of another class. Deleting a null pointer does
    // nothing, so one branch serves for both.
    if (!pPopup) {
        delete pMenu;
        return nullptr;
    }
    CWnd* pTarget = GetCmdTargetWnd();
    // A button without a command target still gets its pop-up; the root menu is then created with
    // a null window.
    if (!pPopup->CreateRootMenu(pTarget ? pTarget->m_hWnd : nullptr)) {
        delete pPopup;
        return nullptr;
    }
    FillColorMenu(*pPopup);
    return pPopup;
}

int CVzBarColorButton::OnTrackPopup(CPoint, bool bSelectFirst, bool bNoAnimation)
{
    // The preparation comes first because it yields the index that tracking needs; a negative one
    // ends the call before any pop-up is created.
    const int nIndex = PrepareOwnPopup();
    if (nIndex < 0)
        return -1;
    // The pop-up is built anew for each opening, so it shows the colours, texts and entries as
    // they are at that moment.
    CVzPopupColorMenuWnd* pPopup = CreateColorMenu();
    if (!pPopup)
        return -1;
    return TrackMenuUnderButton(pPopup, GetOwnPopupTrackFlags(), nIndex, bSelectFirst, bNoAnimation);
}

CSize CVzBarColorButton::CalculateLayout(CDC& dc, CSize sizeDefault, bool bHorz)
{
    return IsOnRibbonPage() ? MeasureWithPaintManager(dc, -1) : CVzBarButton::CalculateLayout(dc, sizeDefault, bHorz);
}

// ---- The command and the content-expand menu ----

void CVzBarColorButton::DeliverCommand()
{
    if (!m_pBar)
        return;
    // The command passes down a chain that stops at the first taker: the bar, then the site's hook
    // when the button has a node, and last the target window. SendMessage waits for the target's
    // handler, and nothing here uses the button after it returns.
    if (m_pBar->OnButtonCommand(this))
        return;
    if (CVzCustomizeSite* pSite = GetNodeSite())
        if (pSite->CallButtonHookIfFlag(this, m_pCmdNode, true, GetColor(true), GetNotifyValue()))
            return;
    // Without a choice the colour is still the one the creator gave.
    if (CWnd* pTarget = GetCmdTargetWnd())
        pTarget->SendMessage(CVzPopupColorMenuWnd::g_nMsgNotifyColorChangedFinally, WPARAM(GetColor(true)),
                             GetNotifyValue());
}

bool CVzBarColorButton::PutToPopupMenu(CVzPopupMenuWnd* pPopup)
{
    if (!pPopup || !m_pBar || !m_pBar->m_hWnd)
        return false;
    const bool bButtonLayout = (pPopup->GetTrackFlags() & CVzPopupMenuWnd::TPMX_BUTTON_LAYOUT) != 0;
    // Both a docking site and a node are needed for this path, because the item is initialised
    // from the node with the site's window.
    if (m_pBar->m_pDockSite && m_pCmdNode) {
        // A bar in a frame lists the node, which brings its own colour pop-up.
        const int nItem = pPopup->ItemGetCount();
        // Position -1 appends, so the count taken before the insert is the new item's index: with
        // 5 items already in the menu, the new one is item 5.
        if (!pPopup->ItemInsert(m_nEffectiveCmdId, -1))
            return false;
        CVzPopupMenuWnd::MENUITEMDATA& item = pPopup->ItemGetInfo(nItem);
        CVzCustomizeCmdTreeNode* pParent = m_pCmdNode->GetParent();
        item.InitFromCmdTreeNode(m_pBar->m_pDockSite->m_hWnd, m_pCmdNode,
                                 pParent ? int(pParent->GetChildIndex(m_pCmdNode)) : 0, pPopup);
        item.m_pCmdNode = m_pCmdNode;
        if (bButtonLayout)
            item.m_nFlagsA |= CVzPopupMenuWnd::MENUITEMDATA::kA_CombinedSubMenu;
        return true;
    }
    // Without a node (or a frame) the colour pop-up itself becomes the sub-menu.
    CString strText;
    LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(m_pBar->m_hWnd);
    // The text is looked up under the basic command id, while the icon is stored under the
    // effective one. Without a profile or a command the text stays empty and the item is inserted
    // all the same.
    if (const CVzCmdItem* pItem = lpszProfile ? g_CmdManager->CmdGetPtr(lpszProfile, m_nBasicCmdId) : nullptr)
        strText = pItem->m_sMenuText;
    CVzPopupColorMenuWnd* pColorMenu = CreateColorMenu();
    if (!pColorMenu)
        return false;
    const int nItem = pPopup->ItemGetCount();
    // Once inserted, the colour menu belongs to the parent pop-up; only a failed insert leaves it
    // here to be deleted.
    if (!pPopup->ItemInsertSubMenu(pColorMenu, -1, strText, &GetIconOrEmpty())) {
        delete pColorMenu;
        return false;
    }
    CVzPopupMenuWnd::MENUITEMDATA& item = pPopup->ItemGetInfo(nItem);
    // The enabled state is copied once, at the insertion, and does not follow the button
    // afterwards.
    item.SetEnabled(IsEnabledNow());
    if (bButtonLayout)
        item.m_nFlagsA |= CVzPopupMenuWnd::MENUITEMDATA::kA_CombinedSubMenu;
    return true;
}
