// The customize site's command drag and drop: the frame's private clipboard format, the drag record
// with its serial, the OLE drop source with the copy, move and no-drop cursors, the OLE drop target
// registered for every bar window, the drag itself and the insertion of a dropped command into a bar.
#include "toolkit/bars/customize/VzCustomizeSite.h"

#include "framework/include/AfxArchive.h"
#include "framework/include/AfxSharedFile.h"
#include "framework/include/afxole.h"

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/core/resources/VzResourceManager.h"

namespace {

// Cursors of the drag feedback in the toolkit's resources.
constexpr UINT kCursorCopy = 30209, kCursorMove = 30211, kCursorNoDrop = 30212;
// The stored record: serial, first node and dragged node, each as 64 bits.
constexpr UINT kRecordBytes = 4 + 8 + 8;
constexpr UINT kRecordGrowBy = 4096;

// The helper must live until the load is done, as it decides which module AfxGetResourceHandle
// names. The cursor is not loaded as shared, so the caller has to destroy it; a failed load gives
// null.
HCURSOR LoadToolkitCursor(UINT nId)
{
    CVzLocalResourceHelper resources;
    return static_cast<HCURSOR>(
        ::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(nId), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
}

} // namespace

// ---- The OLE source and target ----

class CVzCustomizeSite::CCmdDropSource : public COleDropSource
{
public:
    CCmdDropSource()
        : m_hCopy(LoadToolkitCursor(kCursorCopy)), m_hMove(LoadToolkitCursor(kCursorMove)),
          m_hNoDrop(LoadToolkitCursor(kCursorNoDrop))
    {
    }
    ~CCmdDropSource() override
    {
        for (HCURSOR hCursor : {m_hCopy, m_hMove, m_hNoDrop})
            if (hCursor)
                ::DestroyCursor(hCursor);
    }
    // A copy would hold the same cursor handles and destroy them a second time.
    CCmdDropSource(const CCmdDropSource&) = delete;
    CCmdDropSource& operator=(const CCmdDropSource&) = delete;

    SCODE GiveFeedback(DROPEFFECT dwEffect) override
    {
        // Link and scroll bits are dropped. Copy or move alone picks its cursor; neither, or both
        // together, shows the no-drop cursor. DoDragCommand reads the stored value after the drag.
        m_dwLastEffect = dwEffect & (DROPEFFECT_COPY | DROPEFFECT_MOVE);
        HCURSOR hCursor = m_dwLastEffect == DROPEFFECT_COPY   ? m_hCopy
                          : m_dwLastEffect == DROPEFFECT_MOVE ? m_hMove
                                                              : m_hNoDrop;
        if (!hCursor)
            return COleDropSource::GiveFeedback(dwEffect);
        ::SetCursor(hCursor);
        // S_OK tells OLE that the cursor is set; the base class is asked instead when the cursor
        // could not be loaded, so that the default ones appear.
        return S_OK;
    }
    SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override
    {
        const SCODE sc = COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
        // Set for a cancel by Escape, not for one by a mouse button, because DoDragCommand updates
        // the customize pop-ups after an Escape.
        if (sc == DRAGDROP_S_CANCEL && bEscapePressed)
            m_bEscape = true;
        else if (sc == S_OK && m_dwLastEffect == DROPEFFECT_NONE && m_hNoDrop)
            ::SetCursor(m_hNoDrop);
        return sc;
    }

    DROPEFFECT m_dwLastEffect = DROPEFFECT_NONE;
    bool m_bEscape = false;

private:
    HCURSOR m_hCopy, m_hMove, m_hNoDrop;
};

// Passes OLE's calls on to a customize target once the data has proved to be the running drag's
// own. It holds references to the site and the target, so it must be unregistered before either is
// destroyed.
class CVzCustomizeSite::CCmdDropTarget : public COleDropTarget
{
public:
    CCmdDropTarget(CVzCustomizeSite& site, ICustomizeDropTarget& target) : m_site(site), m_target(target) {}

    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* pData, DWORD dwKeyState, CPoint point) override
    {
        const DragRecord record = m_site.ReadDragRecord(pData);
        return record.IsEmpty() ? DROPEFFECT_NONE : Effect(m_target.OnCommandDragEnter(record, point, dwKeyState));
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* pData, DWORD dwKeyState, CPoint point) override
    {
        const DragRecord record = m_site.ReadDragRecord(pData);
        return record.IsEmpty() ? DROPEFFECT_NONE : Effect(m_target.OnCommandDragOver(record, point, dwKeyState));
    }
    void OnDragLeave(CWnd*) override { m_target.OnCommandDragLeave(); }
    BOOL OnDrop(CWnd*, COleDataObject* pData, DROPEFFECT dwEffect, CPoint point) override
    {
        const DragRecord record = m_site.ReadDragRecord(pData);
        // The target has followed the drag until now, so it is told of a leave to let it end its
        // feedback when the record is refused.
        if (record.IsEmpty()) {
            m_target.OnCommandDragLeave();
            return FALSE;
        }
        return m_target.OnCommandDrop(record, dwEffect, point, 0);
    }
    DROPEFFECT OnDragScroll(CWnd*, DWORD, CPoint) override { return DROPEFFECT_NONE; }

private:
    static DROPEFFECT Effect(DROPEFFECT dwAnswer)
    {
        // Exactly 1 means copy and exactly 2 means move; a combined answer such as 3 becomes no
        // drop.
        return dwAnswer == 1 ? DROPEFFECT_COPY : dwAnswer == 2 ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
    }

    CVzCustomizeSite& m_site;
    ICustomizeDropTarget& m_target;
};

// ---- The format and the record ----

CLIPFORMAT CVzCustomizeSite::GetCommandDragFormat()
{
    // Registered on first use and then kept. Process, thread and frame handle are part of the
    // name, so frames that exist at the same time get different formats. Without a frame the
    // result is 0, and DoDragCommand then refuses to start.
    if (!m_cfCommandDrag && m_hWndFrame) {
        CString strName;
        strName.Format(_T("Vara-ZER-Command-%lX-%lX-%lX-%p"), kToolkitShortVersion, ::GetCurrentProcessId(),
                       ::GetCurrentThreadId(), m_hWndFrame);
        m_cfCommandDrag = CLIPFORMAT(::RegisterClipboardFormat(strName));
    }
    return m_cfCommandDrag;
}

// Returns an empty record unless the data belongs to the drag now running in this site. The drop
// target calls it on enter, on over and on drop.
CVzCustomizeSite::DragRecord CVzCustomizeSite::ReadDragRecord(COleDataObject* pData)
{
    DragRecord record;
    if (!pData || !m_cfCommandDrag || !m_pDragSource)
        return DragRecord();
    HGLOBAL hData = pData->GetGlobalData(m_cfCommandDrag);
    if (!hData)
        return DragRecord();
    bool bRead = false;
    // A global block may be larger than what was asked for, so a minimum is tested. The layout is
    // 20 bytes: the serial at 0 in four bytes, the first node at 4 and the dragged node at 12 in
    // eight bytes each, as DoDragCommand writes them.
    if (::GlobalSize(hData) >= kRecordBytes) {
        if (const BYTE* pBytes = static_cast<const BYTE*>(::GlobalLock(hData))) {
            UINT64 nFirst = 0, nDragged = 0;
            memcpy(&record.m_nSerial, pBytes, 4);
            memcpy(&nFirst, pBytes + 4, 8);
            memcpy(&nDragged, pBytes + 12, 8);
            record.m_pFirstNode = reinterpret_cast<CVzCustomizeCmdTreeNode*>(UINT_PTR(nFirst));
            record.m_pDraggedNode = reinterpret_cast<CVzCustomizeCmdTreeNode*>(UINT_PTR(nDragged));
            ::GlobalUnlock(hData);
            bRead = true;
        }
    }
    ::GlobalFree(hData);
    // Only the running drag's own data names live nodes.
    if (!bRead || record.m_nSerial != m_nDragSerial || record.m_pDraggedNode != m_pDraggedNode)
        return DragRecord();
    return record;
}

// ---- Drop targets ----

bool CVzCustomizeSite::RegisterDropTarget(ICustomizeDropTarget* pTarget, CWnd* pWnd)
{
    CCmdDropTarget* pOle = nullptr;
    // A target can be registered once; a second call fails and leaves the first registration in
    // place.
    if (!pTarget || !pWnd || !pWnd->m_hWnd || m_mapDropTargets.Lookup(pTarget, pOle))
        return false;
    pOle = new CCmdDropTarget(*this, *pTarget);
    if (!pOle->Register(pWnd)) {
        delete pOle;
        return false;
    }
    // From here the map owns the OLE object, and UnregisterDropTarget deletes it.
    m_mapDropTargets.SetAt(pTarget, pOle);
    return true;
}

void CVzCustomizeSite::UnregisterDropTarget(ICustomizeDropTarget* pTarget)
{
    CCmdDropTarget* pOle = nullptr;
    if (!pTarget || !m_mapDropTargets.Lookup(pTarget, pOle))
        return;
    m_mapDropTargets.RemoveKey(pTarget);
    // If the window has already been destroyed, clearing the handle keeps Revoke from working on a
    // dead window.
    if (pOle->m_hWnd && !::IsWindow(pOle->m_hWnd))
        pOle->m_hWnd = nullptr;
    pOle->Revoke();
    delete pOle;
}

void CVzCustomizeSite::UnregisterAllDropTargets()
{
    // Starts again from the first entry each time, because UnregisterDropTarget removes the entry
    // and a kept position would be stale.
    while (!m_mapDropTargets.IsEmpty()) {
        POSITION pos = m_mapDropTargets.GetStartPosition();
        ICustomizeDropTarget* pTarget = nullptr;
        CCmdDropTarget* pOle = nullptr;
        m_mapDropTargets.GetNextAssoc(pos, pTarget, pOle);
        UnregisterDropTarget(pTarget);
    }
}

// ---- The drag ----

bool CVzCustomizeSite::DoDragCommand(ICustomizeDropSource* pSource, CVzCustomizeCmdTreeNode* pFirstNode,
                                     CVzCustomizeCmdTreeNode* pNode, const RECT* pStartRect)
{
    // A set drag source means a drag is running, and a second one is refused. Dragging also needs
    // the commands page flag.
    if (!IsInstalled() || !pSource || !pNode || !(m_dwSiteFlags & kSiteCommandsPage) || m_pDragSource)
        return false;
    CVzCmdItem* pItem = GetCmdItem(pNode->GetCmdID(false));
    if (!pItem || !IsCommandDraggable(*pItem) || !GetCommandDragFormat())
        return false;
    HGLOBAL hData = nullptr;
    DragRecord record;
    // A new number for each drag, so that data left from an earlier one no longer matches in
    // ReadDragRecord.
    record.m_nSerial = ++m_nDragSerial;
    record.m_pFirstNode = pFirstNode;
    record.m_pDraggedNode = pNode;
    // Building the memory file can throw. The drag state is set after this block, so a failure
    // leaves no drag marked as running.
    try {
        CSharedFile file(GMEM_MOVEABLE | GMEM_DDESHARE, kRecordGrowBy);
        const UINT64 nFirst = UINT64(UINT_PTR(pFirstNode)), nDragged = UINT64(UINT_PTR(pNode));
        file.Write(&record.m_nSerial, 4);
        file.Write(&nFirst, 8);
        file.Write(&nDragged, 8);
        hData = file.Detach();
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    // Set before DoDragDrop, which returns when the drag is over: the targets are called from
    // inside it, and ReadDragRecord refuses data while these are unset.
    m_pDragSource = pSource;
    m_pDraggedNode = pNode;
    COleDataSource data;
    // The data source takes over the memory handle, so it is not freed here.
    data.CacheGlobalData(m_cfCommandDrag, hData);
    CCmdDropSource dropSource;
    const DWORD dwAllowed = DROPEFFECT_COPY | (pSource->CanMoveCommand() ? DROPEFFECT_MOVE : 0);
    data.DoDragDrop(dwAllowed, pStartRect, &dropSource);
    bool bKeepHighlight = false;
    pSource->OnCommandDragComplete(dropSource.m_dwLastEffect, dropSource.m_bEscape, bKeepHighlight);
    m_pDragSource = nullptr;
    m_pDraggedNode = nullptr;
    // A pop-up the drag put aside for another goes; the one open shows again while the mode lasts.
    const bool bSaved = m_popupSaved.m_pMenu != nullptr;
    // With the mode on, no Escape and nothing saved, the pop-ups are left alone. A saved pop-up
    // with the mode still on gives -3; an Escape without a saved one, or the end of the mode,
    // gives -2.
    if (!IsCustomizeMode() || dropSource.m_bEscape || bSaved)
        UpdateCustomizePopups(bSaved && IsCustomizeMode() ? -3 : -2);
    if (!bKeepHighlight)
        SetDropHighlight(0, nullptr);
    return dropSource.m_dwLastEffect != DROPEFFECT_NONE;
}

// The drop gets a clone, so the dragged node stays where it is; an empty record gives null.
CVzCustomizeCmdTreeNode* CVzCustomizeSite::CopyDroppedNode(const DragRecord& record)
{
    return record.IsEmpty() ? nullptr : record.m_pDraggedNode->Clone(this, true);
}

// Puts a clone into the bar's node tree and a matching button into the bar. The two use different
// indexes: a separator is a button of its own, but in the tree it is just the group-start style of
// the node after it.
bool CVzCustomizeSite::InsertDroppedNode(const DragRecord& record, CVzToolControlBar* pBar, int nButton,
                                         bool bRecalc)
{
    if (record.IsEmpty() || !pBar)
        return false;
    bool bAfterSeparator = true;
    const int nPos = pBar->OnCustomizeCalcVisibleIndex(nButton, bAfterSeparator);
    CVzCustomizeCmdTreeNode* pTree = nullptr;
    if (!GetBarInfo(pBar, &pTree, nullptr, nullptr, nullptr) || !pTree)
        return false;
    using NODE = CVzCustomizeCmdTreeNode;
    // The new node takes over the group start from the one it is placed before. With A | B and a
    // drop of X right after the separator, B loses the style and X gets it, giving A | X B.
    if (bAfterSeparator && nPos < pTree->GetNodeCount())
        pTree->GetNodeAt(nPos)->ModifyStyle(0, NODE::kStyleGroupStart);
    NODE* pClone = record.m_pDraggedNode->Clone(this, true);
    if (bAfterSeparator)
        pClone->ModifyStyle(NODE::kStyleGroupStart);
    pTree->InsertNode(pClone, nPos, this);
    // The first node has nothing before it to be separated from, so it does not start a group.
    if (nPos == 0)
        pTree->GetNodeAt(0)->ModifyStyle(0, NODE::kStyleGroupStart);
    CVzBarButton* pButton = CreateBarButton(pBar, record.m_pFirstNode, pClone);
    // On failure the clone is taken out of the tree again, so that no node remains without a
    // button. Deleting a null button does nothing.
    if (!pButton || !pBar->InsertButtonObject(nButton, pButton, bRecalc)) {
        delete pButton;
        pClone->RemoveFromParent(false);
        return false;
    }
    const CVzBarButton* pBefore = nButton > 0 ? pBar->GetButton(nButton - 1) : nullptr;
    // A separator goes in front when the clone starts a group and the button before it is not one
    // already. With nButton at 3 the separator takes index 3 and the new button moves to 4.
    if ((pClone->GetStyle() & NODE::kStyleGroupStart) && pBefore && !pBefore->IsSeparator())
        pBar->InsertButton(nButton, 0, true);
    return true;
}
