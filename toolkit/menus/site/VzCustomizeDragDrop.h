// The two sides of a command drag in customize mode: whatever a command is dragged out of (bars, menus,
// the customize dialog's command list) and whatever takes dropped commands (bars, menus). The customize
// site above carries the drag through OLE and calls these; they live here so that menus, which stand
// below the site, can take part. The site names them CVzCustomizeSite::ICustomizeDropSource,
// CVzCustomizeSite::ICustomizeDropTarget and CVzCustomizeSite::DragRecord.
#pragma once

#include "framework/include/AfxOleDropSource.h"
#include "framework/include/afxwin.h"

class CVzCustomizeCmdTreeNode;

// What a command drag carries: the dragged node and, for a dragged bar button, its first node (null from
// the command list). The serial ties the data to the drag that wrote it: data of an older drag, or of
// anyone else under the same format, reads as empty.
struct CustomizeDragRecord
{
    DWORD m_nSerial = 0;
    CVzCustomizeCmdTreeNode* m_pFirstNode = nullptr;
    CVzCustomizeCmdTreeNode* m_pDraggedNode = nullptr;
    bool IsEmpty() const { return m_pDraggedNode == nullptr; }
};

class ICustomizeDropSource
{
public:
    virtual ~ICustomizeDropSource() = default;
    virtual bool CanMoveCommand() { return true; }
    // The effect shown last, whether Escape ended the drag; bKeepHighlight keeps the site's drop
    // highlight after the drag.
    virtual void OnCommandDragComplete(DROPEFFECT /*dwEffect*/, bool /*bEscape*/, bool& /*bKeepHighlight*/) {}
};

// Effects: 0 no drop, 1 copy, 2 move.
class ICustomizeDropTarget
{
public:
    virtual ~ICustomizeDropTarget() = default;
    virtual DROPEFFECT OnCommandDragOver(const CustomizeDragRecord& record, CPoint point, DWORD dwKeyState)
    {
        return OnCommandDragEnter(record, point, dwKeyState);
    }
    virtual DROPEFFECT OnCommandDragEnter(const CustomizeDragRecord& /*record*/, CPoint /*point*/,
                                          DWORD /*dwKeyState*/)
    {
        return DROPEFFECT_NONE;
    }
    virtual void OnCommandDragLeave() {}
    virtual bool OnCommandDrop(const CustomizeDragRecord& /*record*/, DROPEFFECT /*dwEffect*/,
                               CPoint /*point*/, DWORD /*dwKeyState*/)
    {
        return false;
    }
};
