// The image editor's selection and clipboard: copying as CF_DIB that another program reads, pasting a
// packed DIB another program put there, cut and delete with and without a selection, and real mouse
// drags that move a selection, stretch it by a handle and resize the whole image.
#include "tests/support/WindowTestHarness.h"
#include "tests/toolkit/imageedit/ImageEditTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using ImageEditTest::CEditorFixture;
using ImageEditTest::MakeImage;

namespace {

constexpr int kWidth = 12, kHeight = 10;
constexpr COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(200, 0, 0), kBlue = RGB(0, 0, 200),
                   kGreen = RGB(0, 160, 0), kYellow = RGB(250, 210, 40);

COLORREF PixelOf(CVzImageEditWnd& editor, int x, int y)
{
    CVzImageEditWnd::CSurfaceDC dc(editor.GetBitmap());
    return dc.GetPixel(x, y);
}

// Paints the image's pixel (x, y) in a colour made from its position, so every moved pixel is known.
COLORREF Pattern(int x, int y)
{
    return RGB(20 * x, 20 * y, 100);
}

void PaintPattern(CVzImageEditWnd& editor)
{
    CVzImageEditWnd::CSurfaceDC dc(editor.GetBitmap());
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            dc.SetPixel(x, y, Pattern(x, y));
}

// The CF_DIB on the clipboard as rows of COLORREFs, top-down; empty when there is none.
std::vector<COLORREF> ClipboardDib(int& nWidth, int& nHeight)
{
    std::vector<COLORREF> pixels;
    if (!::OpenClipboard(nullptr))
        return pixels;
    const HGLOBAL hDib = ::GetClipboardData(CF_DIB);
    const auto* pHeader = hDib ? static_cast<const BITMAPINFOHEADER*>(::GlobalLock(hDib)) : nullptr;
    if (pHeader != nullptr) {
        nWidth = pHeader->biWidth;
        nHeight = std::abs(pHeader->biHeight);
        const int nBytes = pHeader->biBitCount / 8;
        const int nStride = (nWidth * nBytes + 3) & ~3;
        const DWORD nColours = pHeader->biBitCount <= 8 ? (1u << pHeader->biBitCount) : 0;
        const DWORD nMasks = pHeader->biCompression == BI_BITFIELDS ? 3 : 0;
        const BYTE* pBits = reinterpret_cast<const BYTE*>(pHeader) + pHeader->biSize + 4 * (nColours + nMasks);
        for (int y = 0; y < nHeight && nBytes >= 3; ++y) {
            const int nRow = pHeader->biHeight > 0 ? nHeight - 1 - y : y;
            for (int x = 0; x < nWidth; ++x) {
                const BYTE* p = pBits + nRow * nStride + x * nBytes;
                pixels.push_back(RGB(p[2], p[1], p[0]));
            }
        }
        ::GlobalUnlock(hDib);
    }
    ::CloseClipboard();
    return pixels;
}

// A 24-bit bottom-up packed DIB of the colours, put on the clipboard as another program does.
bool PutDib(int nWidth, int nHeight, const std::vector<COLORREF>& colours)
{
    const int nStride = (nWidth * 3 + 3) & ~3;
    const HGLOBAL hDib = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(BITMAPINFOHEADER) + size_t(nStride * nHeight));
    auto* pHeader = static_cast<BITMAPINFOHEADER*>(::GlobalLock(hDib));
    std::memset(pHeader, 0, sizeof(BITMAPINFOHEADER));
    pHeader->biSize = sizeof(BITMAPINFOHEADER);
    pHeader->biWidth = nWidth;
    pHeader->biHeight = nHeight;
    pHeader->biPlanes = 1;
    pHeader->biBitCount = 24;
    BYTE* pBits = reinterpret_cast<BYTE*>(pHeader + 1);
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            const COLORREF c = colours[size_t(y * nWidth + x)];
            BYTE* p = pBits + (nHeight - 1 - y) * nStride + x * 3;
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    }
    ::GlobalUnlock(hDib);
    if (!::OpenClipboard(nullptr))
        return false;
    ::EmptyClipboard();
    const bool bSet = ::SetClipboardData(CF_DIB, hDib) != nullptr;
    ::CloseClipboard();
    return bSet;
}

class ImageEditSelectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fixture.IsReady());
        PaintPattern(editor);
        editor.SetForegroundColor(kRed);
        editor.SetBackgroundColor(kWhite);
    }
    // The centre of handle n of an image rectangle, in client coordinates.
    CPoint HandleCentre(const CRect& rcImage, int nHandle)
    {
        CRect rcClient;
        editor.ImageRectToClient(rcClient, rcImage, false);
        rcClient.right += 1;
        rcClient.bottom += 1;
        CRect handles[8];
        editor.CalcHandleRects(rcClient, handles);
        return handles[nHandle].CenterPoint();
    }
    void MouseAtClient(CPoint pt, DWORD dwButtons)
    {
        editor.ClientToScreen(&pt);
        WindowTest::SendMouse(pt, dwButtons);
    }
    void DragClient(CPoint from, CPoint to)
    {
        MouseAtClient(from, 0);
        MouseAtClient(from, MOUSEEVENTF_LEFTDOWN);
        MouseAtClient(to, 0);
        MouseAtClient(to, MOUSEEVENTF_LEFTUP);
        WindowTest::PumpUntilIdle();
    }
    CEditorFixture fixture{kWidth, kHeight, kWhite, 8, CVzImageEditWnd::kStyleMargin};
    CVzImageEditWnd& editor = fixture.m_editor;
};

} // namespace

// Copy puts the selection (or the whole image) as a CF_DIB any program reads.
TEST_F(ImageEditSelectionTest, CopyPutsADib)
{
    const CRect rcSelection(2, 3, 5, 5);
    editor.SelectRect(&rcSelection, true);
    ASSERT_TRUE(editor.CopyToClipboard(false));
    int nWidth = 0, nHeight = 0;
    auto pixels = ClipboardDib(nWidth, nHeight);
    ASSERT_EQ(nWidth, 3);
    ASSERT_EQ(nHeight, 2);
    ASSERT_EQ(pixels.size(), 6u);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(pixels[size_t(y * 3 + x)], Pattern(2 + x, 3 + y)) << x << "," << y;
    EXPECT_EQ(editor.GetUndoCount(), 0);
    editor.CommitSelection();
    ASSERT_TRUE(editor.CopyToClipboard(false));
    pixels = ClipboardDib(nWidth, nHeight);
    EXPECT_EQ(nWidth, kWidth);
    EXPECT_EQ(nHeight, kHeight);
    EXPECT_EQ(pixels[size_t(kWidth * kHeight - 1)], Pattern(kWidth - 1, kHeight - 1));
}

// Another program's DIB pastes as a floating selection at the top-left visible pixel, even when larger
// than the image; Escape stamps it in, and undo takes the paste back.
TEST_F(ImageEditSelectionTest, PasteOtherProgramsDib)
{
    std::vector<COLORREF> colours(size_t(14 * 3), kGreen);
    colours[0] = kYellow;
    ASSERT_TRUE(PutDib(14, 3, colours));
    ASSERT_TRUE(editor.CanPaste());
    editor.SetTool(CVzImageEditWnd::kToolPencil);
    ASSERT_TRUE(editor.PasteFromClipboard(true));
    EXPECT_EQ(editor.GetTool(), CVzImageEditWnd::kToolSelect);
    EXPECT_EQ(editor.GetState().m_rcSelection, CRect(0, 0, 14, 3));
    EXPECT_TRUE(editor.GetState().IsFloating());
    EXPECT_EQ(PixelOf(editor, 1, 1), Pattern(1, 1));
    EXPECT_EQ(editor.GetStateAction(-1), CVzImageEditWnd::kActionPaste);
    EXPECT_TRUE(editor.OnEscapeKey());
    EXPECT_EQ(PixelOf(editor, 0, 0), kYellow);
    EXPECT_EQ(PixelOf(editor, 11, 2), kGreen);
    EXPECT_EQ(PixelOf(editor, 1, 3), Pattern(1, 3));
    editor.StepHistory(1);
    EXPECT_EQ(PixelOf(editor, 0, 0), Pattern(0, 0));
}

TEST_F(ImageEditSelectionTest, CutAndDelete)
{
    struct Case
    {
        bool bSelect;
        int nAction;
    };
    const CRect rcSelection(1, 1, 4, 3);
    for (const Case& c : {Case{false, CVzImageEditWnd::kActionCutImage}, Case{true, CVzImageEditWnd::kActionCutSelection}}) {
        if (c.bSelect)
            editor.SelectRect(&rcSelection, true);
        ASSERT_TRUE(editor.CutToClipboard(false, true));
        EXPECT_EQ(editor.GetStateAction(-1), c.nAction);
        EXPECT_EQ(PixelOf(editor, 2, 2), kWhite);
        EXPECT_EQ(PixelOf(editor, 8, 8), c.bSelect ? Pattern(8, 8) : kWhite);
        editor.StepHistory(1);
    }
    editor.CommitSelection();
    // The Delete key needs a selection; the clear command takes the whole image.
    EXPECT_FALSE(editor.OnDeleteKey());
    EXPECT_EQ(editor.GetUndoCount(), 0);
    editor.DeleteSelection(false, true, nullptr);
    EXPECT_EQ(editor.GetStateAction(-1), CVzImageEditWnd::kActionDeleteSelection);
    EXPECT_EQ(PixelOf(editor, 8, 8), kWhite);
}

// Clearing an empty image still takes an undo step and reports a change; the Delete key's selection-only
// call without a selection does neither.
TEST_F(ImageEditSelectionTest, ClearingAnEmptyImageTakesAnUndoStep)
{
    editor.ClearImage(true);
    ASSERT_TRUE(editor.IsImageEmpty());
    bool bChanged = true;
    editor.DeleteSelection(true, true, &bChanged);
    EXPECT_FALSE(bChanged);
    EXPECT_EQ(editor.GetUndoCount(), 0);
    editor.DeleteSelection(false, true, &bChanged);
    EXPECT_TRUE(bChanged);
    EXPECT_EQ(editor.GetUndoCount(), 1);
    EXPECT_EQ(editor.GetStateAction(-1), CVzImageEditWnd::kActionDeleteSelection);
    EXPECT_TRUE(editor.IsImageEmpty());
}

// A selection drawn with the tool and dragged leaves its place filled once with the background colour;
// dragging it again does not fill again; far to the left it stops on column 0.
TEST_F(ImageEditSelectionTest, MoveSelectionWithTheMouse)
{
    editor.SetTool(CVzImageEditWnd::kToolSelect);
    fixture.Drag({2, 2}, {4, 3});
    ASSERT_EQ(editor.GetState().m_rcSelection, CRect(2, 2, 5, 4));
    fixture.Drag({3, 3}, {6, 5});
    EXPECT_EQ(editor.GetState().m_rcSelection, CRect(5, 4, 8, 6));
    EXPECT_EQ(editor.GetStateAction(-1), CVzImageEditWnd::kActionMoveSelection);
    EXPECT_EQ(PixelOf(editor, 2, 2), kWhite);
    // Floating: the image under the selection is unchanged until it is committed.
    EXPECT_EQ(PixelOf(editor, 5, 4), Pattern(5, 4));
    editor.SetForegroundColor(kBlue);
    fixture.Drag({6, 5}, {7, 7});
    EXPECT_EQ(PixelOf(editor, 5, 4), Pattern(5, 4));
    fixture.Drag({7, 7}, {-6, 7});
    EXPECT_EQ(editor.GetState().m_rcSelection.right, 1);
    fixture.Drag({0, 6}, {5, 6});
    EXPECT_TRUE(fixture.WritePicture("moved_selection"));
    editor.CommitSelection();
    EXPECT_EQ(PixelOf(editor, 5, 6), Pattern(4, 2));
}

// The right handle dragged past the left edge leaves the selection one pixel wide.
TEST_F(ImageEditSelectionTest, HandleKeepsOnePixel)
{
    const CRect rcSelection(4, 2, 8, 6);
    editor.SelectRect(&rcSelection, true);
    CPoint ptTo;
    editor.ImageToClient(ptTo, 1, 4, false);
    DragClient(HandleCentre(rcSelection, 3), ptTo);
    EXPECT_EQ(editor.GetState().m_rcSelection, CRect(4, 2, 5, 6));
    EXPECT_EQ(editor.GetStateAction(-1), CVzImageEditWnd::kActionResizeSelection);
    editor.StepHistory(1);
    EXPECT_EQ(editor.GetState().m_rcSelection, rcSelection);
}

// The whole image grows by its bottom-right handle: extended with the background colour, or with Ctrl
// stretched; a handle that resizes nothing, right of the image, does nothing.
TEST_F(ImageEditSelectionTest, ResizeWholeImageByHandle)
{
    editor.ModifyEditStyle(0, CVzImageEditWnd::kStyleImageFrame | CVzImageEditWnd::kStyleResizable, true);
    WindowTest::PumpUntilIdle();
    const CRect rcImage(0, 0, kWidth, kHeight);
    CPoint ptTo;
    editor.ImageToClient(ptTo, 2 * kWidth, 2 * kHeight, false);
    DragClient(HandleCentre(rcImage, 2), ptTo);
    EXPECT_EQ(editor.GetImageSize(), CSize(kWidth, kHeight));
    EXPECT_EQ(editor.GetUndoCount(), 0);
    DragClient(HandleCentre(rcImage, 4), ptTo);
    EXPECT_EQ(editor.GetImageSize(), CSize(2 * kWidth, 2 * kHeight));
    EXPECT_EQ(PixelOf(editor, kWidth - 1, 0), Pattern(kWidth - 1, 0));
    EXPECT_EQ(PixelOf(editor, kWidth + 3, 3), kWhite);
    EXPECT_EQ(editor.GetStateAction(-1), CVzImageEditWnd::kActionResizeImage);
    editor.StepHistory(1);
    // The display's pointer events carry no Ctrl of the test's own, so this drag comes as messages.
    const CPoint ptHandle = HandleCentre(rcImage, 4);
    editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(ptHandle.x, ptHandle.y));
    editor.SendMessage(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELPARAM(ptTo.x, ptTo.y));
    editor.SendMessage(WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(ptTo.x, ptTo.y));
    EXPECT_EQ(editor.GetImageSize(), CSize(2 * kWidth, 2 * kHeight));
    EXPECT_EQ(PixelOf(editor, 2 * kWidth - 1, 2 * kHeight - 1), Pattern(kWidth - 1, kHeight - 1));
    EXPECT_EQ(PixelOf(editor, 1, 1), Pattern(0, 0));
}
