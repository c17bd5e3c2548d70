// Group boxes: where the frame's top line runs with and without a caption, the caption's gap for each
// alignment, the caption bar's font, and the controls in front of the box that its painting leaves alone.
#include "tests/toolkit/controls/buttons/ControlTestDialog.h"
#include "toolkit/controls/statics/VzGroupBox.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

namespace {

using WindowTest::CDialogTemplateBuilder;

constexpr UINT kIdBox = 401, kIdInside = 402;
constexpr COLORREF kFrame = RGB(255, 0, 0), kBackground = RGB(255, 255, 255);

// Notes the weight of the font selected into the DC it paints when the caption bar asks for its text
// colour, which it does with the caption's font already selected.
class CFontWeightProbe : public CVzGroupBox
{
public:
    COLORREF QueryTextColor(bool bEnabled) const override
    {
        LOGFONTW lf = {};
        if (m_hPaintDC && ::GetObjectW(::GetCurrentObject(m_hPaintDC, OBJ_FONT), sizeof(lf), &lf))
            m_nCaptionWeight = lf.lfWeight;
        return CVzGroupBox::QueryTextColor(bEnabled);
    }
    HDC m_hPaintDC = nullptr;
    mutable LONG m_nCaptionWeight = -1;
};

class GroupBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CDialogTemplateBuilder builder(WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 200, 100, L"Groups", L"MS Shell Dlg");
        // The edit comes first in the Z order: it lies in front of the box.
        builder.AddItem(CDialogTemplateBuilder::kEdit, kIdInside, WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 30, 60, 14);
        builder.AddItem(CDialogTemplateBuilder::kButton, kIdBox, WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 10, 10, 180, 80,
                        L"Caption");
        ASSERT_TRUE(m_dialog.Open(builder));
        ASSERT_TRUE(m_box.SubclassDlgItem(kIdBox, &m_dialog));
        m_box.m_nFrameStyle = CVzGroupBox::kFrameFlat;
        m_box.m_clrFrame = kFrame;
        m_box.m_clrBackground = kBackground;
    }

    // The box painted on its own into a capture of its client size.
    WindowTest::CCapture Paint()
    {
        WindowTest::CCapture capture;
        EXPECT_TRUE(WindowTest::CaptureWindow(m_box.m_hWnd, capture, TRUE));
        return capture;
    }

    static int FrameTop(const WindowTest::CCapture& capture)
    {
        for (int y = 0; y < capture.nHeight; ++y)
            if (capture.Pixel(2, y) == kFrame)
                return y;
        return -1;
    }

    CControlTestDialog m_dialog;
    CFontWeightProbe m_box;
};

TEST_F(GroupBoxTest, WithoutCaptionTheTopLineLiesSixPixelsDownWithoutAGap)
{
    m_box.SetWindowText(L"");
    const WindowTest::CCapture capture = Paint();
    EXPECT_EQ(FrameTop(capture), CVzGroupBox::kFrameTopWithoutCaption);
    for (int x = 0; x < capture.nWidth; ++x)
        ASSERT_EQ(capture.Pixel(x, 6), kFrame) << x;
}

TEST_F(GroupBoxTest, TheCaptionGapSitsWhereTheAlignmentPutsIt)
{
    const struct
    {
        const char* name;
        int alignment;
    } rows[] = {{"left", CVzGroupBox::kAlignLeft}, {"right", CVzGroupBox::kAlignRight},
                {"centre", CVzGroupBox::kAlignCenter}};
    for (const auto& row : rows) {
        m_box.m_nCaptionAlignment = row.alignment;
        const WindowTest::CCapture capture = Paint();
        const int top = FrameTop(capture);
        ASSERT_GT(top, CVzGroupBox::kFrameTopWithoutCaption - 2) << row.name;
        int gapStart = -1, gapEnd = -1;
        for (int x = 0; x < capture.nWidth; ++x)
            if (capture.Pixel(x, top) != kFrame) {
                if (gapStart < 0)
                    gapStart = x;
                gapEnd = x + 1;
            }
        ASSERT_GE(gapStart, 0) << row.name;
        const int leftLine = gapStart, rightLine = capture.nWidth - gapEnd;
        // The caption keeps 9 pixels from the ends, less the 2-pixel clearance round it.
        if (row.alignment == CVzGroupBox::kAlignLeft)
            EXPECT_EQ(leftLine, CVzGroupBox::kCaptionIndent - 2) << row.name;
        else if (row.alignment == CVzGroupBox::kAlignRight)
            EXPECT_EQ(rightLine, CVzGroupBox::kCaptionIndent - 2) << row.name;
        else
            EXPECT_LE(std::abs(leftLine - rightLine), 1) << row.name;
    }
}

TEST_F(GroupBoxTest, TheCaptionBarWritesInTheBoxFontAtWeight700)
{
    m_box.m_nFrameStyle = CVzGroupBox::kFrameCaptionBar;
    RECT rcBox;
    m_box.GetClientRect(&rcBox);
    CClientDC dc(&m_box);
    m_box.m_hPaintDC = dc.m_hDC;
    for (const LONG weight : {FW_THIN, FW_NORMAL, FW_HEAVY}) {
        LOGFONTW lf = {};
        ::GetObjectW(m_box.QueryFont(), sizeof(lf), &lf);
        lf.lfWeight = weight;
        CFont font;
        ASSERT_TRUE(font.CreateFontIndirect(&lf));
        m_box.SetFont(&font, FALSE);
        m_box.m_nCaptionWeight = -1;
        m_box.PaintFrame(dc, rcBox, true);
        EXPECT_EQ(m_box.m_nCaptionWeight, FW_BOLD) << weight;
        m_box.SendMessage(WM_SETFONT, 0, FALSE);
    }
    m_box.m_hPaintDC = nullptr;
    m_box.Invalidate();
    EXPECT_TRUE(m_dialog.WritePicture("group-box-caption-bar"));
}

TEST_F(GroupBoxTest, ControlsInFrontOfTheBoxAreLeftUnpainted)
{
    constexpr COLORREF kUntouched = RGB(10, 20, 30);
    RECT rcBox, rcEdit;
    m_box.GetClientRect(&rcBox);
    ::GetWindowRect(m_dialog.GetDlgItem(kIdInside)->m_hWnd, &rcEdit);
    m_box.ScreenToClient(&rcEdit);
    CClientDC screen(&m_box);
    CDC dc;
    CBitmap bitmap;
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, rcBox.right, rcBox.bottom));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.FillSolidRect(&rcBox, kUntouched);
    m_box.PaintGroupBox(dc, rcBox);
    EXPECT_EQ(dc.GetPixel(rcEdit.left + 2, rcEdit.top + 2), kUntouched);
    EXPECT_EQ(dc.GetPixel(rcEdit.right - 2, rcEdit.bottom - 2), kUntouched);
    EXPECT_EQ(dc.GetPixel(rcEdit.left - 2, rcEdit.top + 2), kBackground);
    dc.SelectObject(pOld);
}

} // namespace
