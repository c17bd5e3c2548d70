// The fixture of the customize-mode tests: a docking frame with two customizable tool bars at the
// top, a customize site with every page and the command categories "File" and "All commands", and a
// site that opens and closes customize mode with its dialog without running the mode's own loop.
#pragma once

#include "tests/toolkit/bars/bars/DockingFrameTest.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "toolkit/bars/customize/VzCustomizeSite.h"

class CVzToolControlBar;

class CTestCustomizeSite : public CVzCustomizeSite
{
public:
    // Customize mode with its dialog; the test pumps the messages.
    HWND OpenCustomizeMode();
    void CloseCustomizeMode();
    // The size the site gives the drop-down lists of fields and undo-redo buttons; none by default.
    void QueryFieldSizeB(SIZE& size, CVzBarButton* /*pButton*/, CVzCustomizeCmdTreeNode* /*pNode*/) override
    {
        size = m_sizeDropDownList;
    }
    SIZE m_sizeDropDownList = {0, 0};
    // A user bar of this command id cannot be made, as when its window cannot be created.
    UINT m_nRefusedUserBarId = 0;
    CVzToolControlBar* CreateUserToolbar(LPCTSTR lpszName, UINT nCmdId, bool bHidden,
                                         CVzToolControlBar* pBar = nullptr) override
    {
        if (nCmdId != 0 && nCmdId == m_nRefusedUserBarId)
            return nullptr;
        return CVzCustomizeSite::CreateUserToolbar(lpszName, nCmdId, bHidden, pBar);
    }
    // The start rectangle of each command drag (empty for none).
    std::vector<CRect> m_dragStarts;
    bool DoDragCommand(ICustomizeDropSource* pSource, CVzCustomizeCmdTreeNode* pFirstNode,
                       CVzCustomizeCmdTreeNode* pNode, const RECT* pStartRect) override
    {
        m_dragStarts.push_back(pStartRect ? CRect(*pStartRect) : CRect());
        return CVzCustomizeSite::DoDragCommand(pSource, pFirstNode, pNode, pStartRect);
    }
    // When set, answers the end of a drag out of a menu that keeps the node: true when it deleted it.
    std::function<bool(CVzCustomizeCmdTreeNode*)> m_onDragEndKept;
    void QueryDragEnd(CVzCustomizeCmdTreeNode* pNode, DROPEFFECT dwEffect, bool bCancelled, bool& bDeleted) override
    {
        CVzCustomizeSite::QueryDragEnd(pNode, dwEffect, bCancelled, bDeleted);
        if (m_onDragEndKept)
            bDeleted = m_onDragEndKept(pNode);
    }
    // When set, the site reports this node as the field being resized.
    CVzCustomizeCmdTreeNode* m_pResizingField = nullptr;
    CVzCustomizeCmdTreeNode* GetResizingField() const override
    {
        return m_pResizingField ? m_pResizingField : CVzCustomizeSite::GetResizingField();
    }
    // The button context menu offers its image items also for buttons without an image.
    void OfferImagesAlways(bool bAlways) { m_nButtonMenuFlags = bAlways ? kButtonMenuAlwaysImages : 0; }
    // When set, requests to enter customize mode are noted here (delayed or not) instead of running the
    // mode's loop.
    std::vector<bool>* m_pEnterRequests = nullptr;
    bool EnterCustomizeMode(bool bDelayed) override
    {
        if (!m_pEnterRequests)
            return CVzCustomizeSite::EnterCustomizeMode(bDelayed);
        m_pEnterRequests->push_back(bDelayed);
        return true;
    }
};

class CustomizeModeTest : public DockingFrameTest
{
protected:
    static constexpr UINT kFirstBarId = 0xE860, kSecondBarId = 0xE861;
    static constexpr DWORD kAllPages = 0x01 | 0x02 | 0x04 | 0x08 | 0x20;

    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The bar's command ids in order (separators 0, the content-expand button left out).
    static std::vector<UINT> BarIds(const CVzToolControlBar& bar);
    // The ids of the bar's current tree, group starts given as 0 in front of their node.
    std::vector<UINT> TreeIds(CVzToolControlBar& bar) const;
    // The button's centre on the screen, shifted by the offset along the bar.
    static CPoint ButtonPoint(const CVzToolControlBar& bar, int nIndex, int nOffset = 0);
    static std::filesystem::path PicturePath(const char* pszName);

    // Customize mode with its dialog beside the frame, off the bars.
    void Open();
    // Presses at the point and moves past the drag threshold; the steps then run one per tick of a
    // thread timer inside whatever modal loop the press started (an OLE drag, a resize), and a button
    // still held at the end is released.
    static void Drag(CPoint ptFrom, std::initializer_list<std::function<void()>> steps);
    // Runs the steps one per tick of the timer from now on, inside any modal loop the test then starts.
    static void StartSteps(std::initializer_list<std::function<void()>> steps);
    static void StartSteps(const std::vector<std::function<void()>>& steps);
    static std::function<void()> MoveTo(CPoint pt);
    // A step that waits, one tick at a time and at most nTicks, until the condition holds.
    static std::function<void()> WaitFor(const std::function<bool()>& done, int nTicks = 300);
    static std::function<void()> DropAt(CPoint pt);

    CVzToolControlBar* m_pFirst = nullptr;
    CVzToolControlBar* m_pSecond = nullptr;
    std::unique_ptr<CTestCustomizeSite> m_pSite;
};
