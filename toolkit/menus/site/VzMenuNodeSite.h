// What the menus built from command-tree nodes ask of the customize site: the pop-ups of field and
// undo-redo nodes, their sizes, and the list, calendar and text-field operations their callbacks forward
// to. The customize site lives with the command bars above this library: it derives from this class and
// sets pfnFromWindow. Until one answers for a window, the menus use the default site, which handles
// nothing, so the menus fall back to the node's own sizes and to their default list drawing.
#pragma once

#include "framework/include/afxwin.h"

#include "toolkit/menus/site/VzCustomizeDragDrop.h"
#include "toolkit/pickers/calendar/VzDatePickerWnd.h"

class CVzCmdIcon;
class CVzCmdItem;
class CVzCustomizeCmdTreeNode;
class CVzPopupInplaceDatePicker;
class CVzPopupInplaceListBox;
class CVzPopupMenuWnd;
class CVzPopupUndoRedoMenuWnd;

class CVzMenuNodeSite
{
public:
    virtual ~CVzMenuNodeSite() = default;

    // The site serving the window, or null; set by the customize site.
    static CVzMenuNodeSite* (*pfnFromWindow)(HWND hWnd);
    // The site serving the window, else the default one.
    static CVzMenuNodeSite& stat_For(HWND hWnd);
    // Whether a customize site serves the window.
    static bool stat_HasSite(HWND hWnd) { return pfnFromWindow && pfnFromWindow(hWnd); }
    // The customize site serving the window, or null.
    static CVzMenuNodeSite* stat_Find(HWND hWnd) { return pfnFromWindow ? pfnFromWindow(hWnd) : nullptr; }

    // Whether the site is in customize mode, where menus show their trees as they stand.
    virtual bool IsCustomizeMode() const { return false; }

    // The check state (0, 1 or 2 for indeterminate) the site keeps for a command, which then serves in
    // place of the command's update handler; false when it keeps none.
    virtual bool QueryCmdCheckState(UINT /*nCmdId*/, int& /*nCheck*/) { return false; }

    // ---- Pop-ups of nodes ----
    // A pop-up of the site's own for a combo or date field; null lets the menu make the standard one.
    virtual CVzPopupMenuWnd* CreateFieldPopup(CVzCustomizeCmdTreeNode& /*node*/, HWND /*hWndCmdTarget*/)
    {
        return nullptr;
    }
    // The size of a field's drop-down list or of an undo-redo list; false: the node's sizes serve.
    virtual bool QueryDropDownSize(CVzCustomizeCmdTreeNode& /*node*/, SIZE& /*size*/) { return false; }

    // ---- Lists of combo fields and undo-redo nodes (true: handled) ----
    virtual bool OnListInitContent(CVzCustomizeCmdTreeNode& /*node*/, CVzPopupInplaceListBox& /*list*/)
    {
        return false;
    }
    virtual bool OnListSelection(CVzCustomizeCmdTreeNode& /*node*/, CVzPopupInplaceListBox& /*list*/,
                                 int /*nEvent*/)
    {
        return false;
    }
    virtual bool OnListItemMeasure(CVzCustomizeCmdTreeNode& /*node*/, CVzPopupInplaceListBox& /*list*/,
                                   MEASUREITEMSTRUCT& /*measure*/)
    {
        return false;
    }
    virtual bool OnListItemDraw(CVzCustomizeCmdTreeNode& /*node*/, CVzPopupInplaceListBox& /*list*/,
                                DRAWITEMSTRUCT& /*draw*/)
    {
        return false;
    }
    // A click on an entry (or Space); true consumes it and the selection does not end.
    virtual bool OnListItemClick(CVzCustomizeCmdTreeNode& /*node*/, CVzPopupInplaceListBox& /*list*/) { return false; }
    // A message of a visible list, seen before the list; true answers it with lResult.
    virtual bool OnListMessage(CVzCustomizeCmdTreeNode& /*node*/, CVzPopupInplaceListBox& /*list*/,
                               LRESULT& /*lResult*/, UINT /*nMessage*/, WPARAM /*wParam*/, LPARAM /*lParam*/)
    {
        return false;
    }
    // The message the site itself sends a list while it handles one; never handed back to it (0: none).
    virtual UINT GetListReentryMessage() const { return 0; }
    // Space between a list item's text and its edges.
    virtual SIZE GetListItemPadding(CVzCustomizeCmdTreeNode& /*node*/) { return kDefaultListItemPadding; }
    // The caption under an undo-redo list; false keeps the list's own.
    virtual bool QueryUndoRedoCaption(CVzCustomizeCmdTreeNode& /*node*/, CVzPopupUndoRedoMenuWnd& /*menu*/,
                                      CString& /*strText*/)
    {
        return false;
    }

    // ---- Colour nodes ----
    // The selected (bSelected) or default colour of a colour node's menu; false keeps the menu's own.
    virtual bool GetColorButtonColors(CVzCustomizeCmdTreeNode& /*node*/, COLORREF& /*clr*/, bool /*bSelected*/)
    {
        return false;
    }
    // A colour hovered (not bFinal) or chosen in a colour node's menu; true when the site took it, and
    // the menu posts nothing. The site shows hovered colours itself and applies a chosen one through
    // OnPopupColorApplied (false: the menu posts the choice).
    virtual bool OnPopupColorChanged(CVzCustomizeCmdTreeNode& node, bool bFinal, COLORREF clr, LPARAM lCookie)
    {
        return bFinal ? OnPopupColorApplied(node, clr, lCookie) : true;
    }
    virtual bool OnPopupColorApplied(CVzCustomizeCmdTreeNode& /*node*/, COLORREF /*clr*/, LPARAM /*lCookie*/)
    {
        return false;
    }
    // The custom-colour button chosen in a colour node's menu; false lets the menu post its request.
    virtual bool OnPopupCustomColor(CVzCustomizeCmdTreeNode& /*node*/) { return false; }
    // The icon of a colour node's item showing the colour; false (or an empty icon) leaves the item
    // without one.
    virtual bool RenderNodeColorIcon(CVzCustomizeCmdTreeNode& /*node*/, COLORREF /*clr*/, CVzCmdIcon& /*icon*/)
    {
        return false;
    }
    // The texts of the default-colour and custom-colour buttons; false keeps the menu's own.
    virtual bool QueryColorDefaultText(CVzCustomizeCmdTreeNode& /*node*/, CString& /*strText*/) { return false; }
    virtual bool QueryColorCustomText(CVzCustomizeCmdTreeNode& /*node*/, CString& /*strText*/) { return false; }

    // ---- Chosen items that run no command ----
    // A colour split item chosen on its button part: whether the site takes it, and its handling of it
    // (true: done).
    virtual bool AcceptChosenNode(CVzCustomizeCmdTreeNode& /*node*/) { return false; }
    virtual bool HandleChosenNode(CVzCustomizeCmdTreeNode& /*node*/) { return false; }

    // ---- Text fields ----
    // The current text of a field node, which its menu item edits; the node's own text stays otherwise.
    virtual void QueryNodeFieldText(CVzCustomizeCmdTreeNode& /*node*/, CString& /*strText*/) {}
    // A message of a field item's edit, seen before the edit; true when the site handled it.
    virtual bool OnNodeFieldEditMessage(CVzCustomizeCmdTreeNode& /*node*/, LRESULT& /*lResult*/, UINT /*nMessage*/,
                                        WPARAM /*wParam*/, LPARAM /*lParam*/, CWnd* /*pEdit*/)
    {
        return false;
    }
    // A change of a field's text while the user types; false refuses it.
    virtual bool OnFieldTextChanging(CVzCustomizeCmdTreeNode& /*node*/, LPCTSTR /*lpszOld*/,
                                     LPCTSTR /*lpszNew*/)
    {
        return true;
    }
    // The text confirmed in a field; false lets the menu store it as the node's current text.
    virtual bool OnFieldTextCommit(CVzCustomizeCmdTreeNode& /*node*/, LPCTSTR /*lpszOld*/,
                                   LPCTSTR /*lpszNew*/)
    {
        return false;
    }

    // ---- Calendars of date fields (true: handled) ----
    virtual bool OnDateInitContent(CVzCustomizeCmdTreeNode& /*node*/, CVzPopupInplaceDatePicker& /*picker*/)
    {
        return false;
    }
    virtual bool OnDateSelection(CVzCustomizeCmdTreeNode& /*node*/,
                                 const CVzDatePickerWnd::SELECTION_NOTIFICATION* /*pNotification*/)
    {
        return false;
    }

    // ---- Menus in customize mode ----
    // A menu takes dropped commands while its window lives, and commands are dragged out of it.
    virtual bool RegisterDropTarget(ICustomizeDropTarget* /*pTarget*/, CWnd* /*pWnd*/) { return false; }
    virtual void UnregisterDropTarget(ICustomizeDropTarget* /*pTarget*/) {}
    // The start rectangle (screen coordinates, may be null) is where the pointer may go before the drag
    // begins.
    virtual bool DoDragCommand(ICustomizeDropSource* /*pSource*/, CVzCustomizeCmdTreeNode* /*pFirstNode*/,
                               CVzCustomizeCmdTreeNode* /*pNode*/, const RECT* /*pStartRect*/)
    {
        return false;
    }
    virtual CVzCustomizeCmdTreeNode* GetDraggedNode() const { return nullptr; }
    // A copy of the dropped node for a menu's command tree, owned by the caller; null when refused.
    virtual CVzCustomizeCmdTreeNode* CopyDroppedNode(const CustomizeDragRecord& /*record*/) { return nullptr; }
    // Asked at the end of a drag out of a menu that keeps the dragged node (cancelled, dropped onto its
    // own place, or copied): bDeleted tells that the site took the node out of its parent and deleted it
    // meanwhile, so that the menu lets the node's item go.
    virtual void QueryDragEnd(CVzCustomizeCmdTreeNode* /*pNode*/, DROPEFFECT /*dwEffect*/, bool /*bCancelled*/,
                              bool& bDeleted)
    {
        bDeleted = false;
    }
    // The customize context menu of a button or menu item; true when the node changed.
    virtual bool TrackButtonContextMenu(CVzCustomizeCmdTreeNode* /*pInitialNode*/, CVzCustomizeCmdTreeNode* /*pNode*/,
                                        CVzCmdItem* /*pCmdItem*/, bool& bDelete, bool /*bAllowGroup*/,
                                        CObject* /*pBar*/)
    {
        bDelete = false;
        return false;
    }
    // The value the customize marks show as active (a bar button, or a menu item's node) and its window.
    virtual LPARAM SetDropHighlight(LPARAM /*lValue*/, HWND /*hWnd*/) { return 0; }
    virtual LPARAM GetDropHighlight(HWND* /*phWnd*/ = nullptr) const { return 0; }
    // Resizing a text field with the mouse: the width limits, the tracking of the field's rectangle
    // (side -1 the left edge, 1 the right edge; true when the node's width changed) and the field being
    // resized meanwhile.
    virtual void GetFieldResizeLimits(CObject* /*pButton*/, CVzCustomizeCmdTreeNode* /*pNode*/, int& nMin, int& nMax)
    {
        nMin = nMax = 0;
    }
    virtual bool TrackFieldResize(int /*nSide*/, CWnd* /*pParent*/, CObject* /*pButton*/,
                                  CVzCustomizeCmdTreeNode* /*pNode*/, int /*nMin*/, int /*nMax*/, RECT& /*rect*/)
    {
        return false;
    }
    virtual CVzCustomizeCmdTreeNode* GetResizingField() const { return nullptr; }

    static constexpr SIZE kDefaultListItemPadding = {2, 1};
};
