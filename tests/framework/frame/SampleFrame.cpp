// The sample frame program's frame, bars and panes.
#include "tests/framework/frame/SampleFrame.h"

// ---- fixed bar ----

BEGIN_MESSAGE_MAP(CSampleBar, CControlBar)
ON_COMMAND(ID_BAR_OWN_CMD, OnOwnCommand)
END_MESSAGE_MAP()

BOOL CSampleBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // The CBRS bits describe the bar to the framework and are kept in m_dwStyle. They are stripped
    // from the window style, where the same bit values have other meanings. The empty rectangle is
    // filled by the frame's layout.
    m_dwStyle = dwStyle & CBRS_ALL;
    return CWnd::Create(NULL, NULL, (dwStyle & ~CBRS_ALL) | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd, nID);
}

// The base class supplies the length along the frame's edge and this replaces the thickness: a
// horizontal bar is 28 high, a vertical one 28 wide.
CSize CSampleBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    const CSize sizeStretch = CControlBar::CalcFixedLayout(bStretch, bHorz);
    return bHorz ? CSize(sizeStretch.cx, kHeight) : CSize(kHeight, sizeStretch.cy);
}

// ---- status bar ----

BEGIN_MESSAGE_MAP(CSampleStatusBar, CStatusBar)
ON_WM_SIZE()
END_MESSAGE_MAP()

void CSampleStatusBar::OnSize(UINT nType, int cx, int cy)
{
    // The base class goes first, so that the pane rectangle is read after the status bar has
    // handled its new size.
    CStatusBar::OnSize(nType, cx, cy);
    PlaceMeterButton();
}

void CSampleStatusBar::PlaceMeterButton()
{
    const int nIndex = CommandToIndex(ID_INDICATOR_LINK);
    // Size messages can arrive while the bar is still being created, before the indicators or the
    // button exist; there is nothing to place then.
    if (nIndex < 0 || m_wndMeterButton.m_hWnd == NULL)
        return;
    CRect rect;
    // The pane's rectangle is in the status bar's client coordinates, which are what MoveWindow
    // expects for a child of the bar.
    GetItemRect(nIndex, rect);
    rect.DeflateRect(::GetSystemMetrics(SM_CXEDGE), ::GetSystemMetrics(SM_CXEDGE));
    m_wndMeterButton.MoveWindow(rect);
}

// ---- frame ----

IMPLEMENT_DYNCREATE(CSampleFrame, CFrameWnd)

int CSampleFrame::s_nLiveFrames = 0;

// ID_SAMPLE_NOHANDLER has no entry, and the tests rely on that. ID_SAMPLE_DISABLED does have a
// command handler; only its update handler greys it.
BEGIN_MESSAGE_MAP(CSampleFrame, CFrameWnd)
ON_WM_CREATE()
ON_COMMAND(ID_SAMPLE_CMD, OnSampleCommand)
ON_COMMAND(ID_SAMPLE_CHECKED, OnSampleCommand)
ON_COMMAND(ID_SAMPLE_DISABLED, OnSampleCommand)
ON_COMMAND(ID_BAR_FRAME_CMD, OnBarCommand)
ON_UPDATE_COMMAND_UI(ID_SAMPLE_CHECKED, OnUpdateChecked)
ON_UPDATE_COMMAND_UI(ID_SAMPLE_DISABLED, OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_LINK, OnUpdateLink)
END_MESSAGE_MAP()

CSampleFrame::CSampleFrame()
{
    // Paired with the destructor, so the count shows whether a destroyed frame really deleted
    // itself.
    s_nLiveFrames++;
    // The gaps are set before the splitters are created, so that their first layout already uses
    // them.
    m_wndSplitter.m_cxSplitterGap = m_wndSplitter.m_cySplitterGap = kSplitterGap;
    m_wndInnerSplitter.m_cxSplitterGap = m_wndInnerSplitter.m_cySplitterGap = kSplitterGap;
}

CSampleFrame::~CSampleFrame()
{
    s_nLiveFrames--;
}

int CSampleFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    // The base call also runs OnCreateClient, so the splitters and panes exist before the bars.
    // Returning -1 at any step makes the frame's creation fail.
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!m_wndFixedBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR))
        return -1;
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP,
                               AFX_IDW_STATUS_BAR))
        return -1;
    // The order here fixes the pane indexes: 0 is the prompt, 1 the meter and 2 the link pane, as
    // the SetPaneInfo calls below assume.
    static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_METER, ID_INDICATOR_LINK};
    if (!m_wndStatusBar.SetIndicators(indicators, int(sizeof(indicators) / sizeof(indicators[0]))))
        return -1;
    m_wndStatusBar.SendMessage(SB_SETMINHEIGHT, kStatusMinHeight);
    m_wndStatusBar.SetPaneInfo(1, ID_INDICATOR_METER, SBPS_NORMAL, 240);
    m_wndStatusBar.SetPaneInfo(2, ID_INDICATOR_LINK, SBPS_NORMAL, 100);
    if (!m_wndStatusBar.m_wndMeterButton.Create(_T("Meter"), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                                CRect(0, 0, 0, 0), &m_wndStatusBar, IDC_METER_BUTTON))
        return -1;
    m_wndStatusBar.m_wndMeterButton.SendMessage(WM_SETFONT, WPARAM(m_wndStatusBar.SendMessage(WM_GETFONT)));
    // The button was created with an empty rectangle, after any earlier size message, so it has to
    // be placed once by hand.
    m_wndStatusBar.PlaceMeterButton();
    return 0;
}

// Makes the dialog a child of the splitter and gives it the id of its cell. The splitter finds its
// panes by these ids, so without that step the cell would count as empty.
BOOL CSampleFrame::CreatePane(CDialog& dialog, UINT nIDTemplate, CSplitterWnd& splitter, int row, int col)
{
    if (!dialog.Create(nIDTemplate, &splitter))
        return FALSE;
    dialog.SetDlgCtrlID(splitter.IdFromRowCol(row, col));
    dialog.ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CSampleFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext*)
{
    if (!m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS))
        return FALSE;
    // The inner splitter is itself the pane at row 0, column 1 of the outer one, so it is created
    // with that cell's id.
    if (!m_wndInnerSplitter.CreateStatic(&m_wndSplitter, 2, 1, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                         UINT(m_wndSplitter.IdFromRowCol(0, 1))))
        return FALSE;
    // Sizes can be set only once CreateStatic has made the rows and columns. The last column and
    // row get none, as they take the remaining space.
    m_wndSplitter.SetColumnInfo(0, kLeftColumnWidth, 0);
    m_wndInnerSplitter.SetRowInfo(0, kTopRowHeight, 0);
    // Stops at the first pane that fails, and the FALSE then fails the frame's creation.
    return CreatePane(m_dlgLeft, IDD_PANE_LEFT, m_wndSplitter, 0, 0) &&
           CreatePane(m_dlgTop, IDD_PANE_TOP, m_wndInnerSplitter, 0, 0) &&
           CreatePane(m_dlgBottom, IDD_PANE_BOTTOM, m_wndInnerSplitter, 1, 0);
}

void CSampleFrame::OnUpdateLink(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bLinkOnline);
    pCmdUI->SetText(m_bLinkOnline ? _T("Online") : _T("Offline"));
}
