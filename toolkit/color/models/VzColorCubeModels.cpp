// The cube models. Sections: layout and picture, handles, painting, mouse. A square below 2 pixels a
// side has no usable centre distances, so the cube then draws and picks nothing.
#include "toolkit/color/models/VzColorCubeModels.h"

#include "toolkit/core/images/VzColorMath.h"

#include <algorithm>

namespace {

// Draws a colour cube seen from one corner and lets the user pick from its faces or drag one
// handle per channel. BuildCubeBitmap fixes the square, its corner points and the picture;
// UpdateHandles then places the handles and the white box from the current colour. Painting and
// mouse handling read those stored points, so the handles have to be refreshed after each colour
// change. Drawing, handles and dragging work on the colour as shown, which is inverted for the
// subtractive cube, while m_color keeps the real one.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kMinSquareSide = 2;
constexpr int kBlock = 4;

int Channel(COLORREF colour, int nChannel)
{
    return (colour >> (8 * nChannel)) & 0xFF;
}

// nValue must be within 0 to 255, or it would run into the neighbouring channels.
COLORREF WithChannel(COLORREF colour, int nChannel, int nValue)
{
    const int shift = 8 * nChannel;
    return (colour & ~(COLORREF(0xFF) << shift)) | (COLORREF(nValue) << shift);
}

bool InPolygon(const POINT (&points)[4], POINT point)
{
    HRGN hRegion = ::CreatePolygonRgn(points, 4, ALTERNATE);
    if (hRegion == nullptr)
        return false;
    const bool bInside = ::PtInRegion(hRegion, point.x, point.y) != FALSE;
    ::DeleteObject(hRegion);
    return bInside;
}

// The right and bottom edges are excluded in hit tests, so the area is 2 * nHalf + nExtra pixels a
// side.
CRect HandleRect(POINT point, int nHalf, int nExtra)
{
    return CRect(point.x - nHalf, point.y - nHalf, point.x + nHalf + nExtra, point.y + nHalf + nExtra);
}

// A black line with a white one inside it stands out on both dark and light colours; the middle
// stays unfilled.
void FrameHandle(CDC* pDC, const CRect& rect)
{
    CBrush black(RGB(0, 0, 0)), white(kWhite);
    pDC->FrameRect(&rect, &black);
    CRect inner(rect);
    inner.DeflateRect(1, 1);
    pDC->FrameRect(&inner, &white);
}

} // namespace

// ---- Layout and picture ----

void CVzColorCtrl::rgb_cube_data_t::Layout(CDC* pDC, CPalette* pPalette, int nWidth, int nHeight,
                                           bool bKeepCells)
{
    // The old size must be compared before the base class takes over the new one. Without freeing,
    // BuildCubeBitmap would find a picture and keep the old geometry.
    if (nWidth != m_nWidth || nHeight != m_nHeight)
        FreeStorage();
    any_picker_data_t::Layout(pDC, pPalette, nWidth, nHeight, bKeepCells);
    BuildCubeBitmap(pDC, pPalette);
    UpdateHandles();
}

void CVzColorCtrl::rgb_cube_data_t::FreeStorage()
{
    m_bitmap.Delete();
    any_picker_data_t::FreeStorage();
}

// Keeps the half side at 1 or more, which BuildCubeBitmap and OnMouseTrack divide by.
bool CVzColorCtrl::rgb_cube_data_t::HasUsableSquare() const
{
    return m_rcSquare.Width() >= kMinSquareSide && m_rcSquare.Height() >= kMinSquareSide;
}

// Inversion undoes itself, so the same call converts in both directions.
COLORREF CVzColorCtrl::rgb_cube_data_t::ShownChannels(COLORREF colour) const
{
    return IsSubtractive() ? InvertRgb(colour) : colour;
}

void CVzColorCtrl::rgb_cube_data_t::BuildCubeBitmap(CDC* pDC, CPalette*)
{
    // An existing picture also vouches for the square and its points. If creating it fails, the
    // next Paint tries again.
    if (m_bitmap.IsCreated())
        return;
    CRect rc(0, 0, m_nWidth, m_nHeight);
    rc.DeflateRect(kMargin, kMargin);
    // The longer dimension loses half the difference on either side: 200 by 150 becomes 150 by
    // 150.
    const int difference = rc.Width() - rc.Height();
    if (difference > 0)
        rc.DeflateRect(difference / 2, 0);
    else
        rc.DeflateRect(0, -difference / 2);
    if (rc.Width() % 4 != 0)
        rc.right -= 3;
    if (rc.Height() % 4 != 0)
        rc.bottom -= 3;
    m_rcSquare = rc;
    const int w = rc.Width(), h = rc.Height();
    // The centre O is the cube's corner where all shown channels are 0. Red grows from it towards
    // A, green towards B and blue towards C.
    m_ptO = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    m_ptA = {m_ptO.x, rc.top};
    m_ptB = {rc.left, rc.bottom - h / 4};
    m_ptC = {rc.right, rc.bottom - h / 4};
    if (!HasUsableSquare() || !m_bitmap.Create(pDC, w, h))
        return;
    const bool bLowColor = VzColorIsLowColorDisplay();
    auto put = [&](int x, int y, COLORREF colour) {
        colour = ShownChannels(colour);
        if (bLowColor)
            m_bitmap.FillBlock(x - kBlock / 2, y - kBlock / 2, colour);
        else
            m_bitmap.SetPixel(x, y, colour);
    };
    // Each of the three faces is walked in n steps per channel, with levels from 0 to 255. On the
    // two upper faces the red step moves straight up, and the other channel moves sideways and
    // half as far down.
    const int n = h / 2;
    for (int i = 0; i <= n; ++i) {
        const int vi = 255 * i / n;
        for (int j = 0; j <= n; ++j) {
            const int vj = 255 * j / n;
            put(w / 2 - 1 - j, n - i + j / 2, RGB(vi, vj, 0));
            put(w / 2 + j, n - i + j / 2, RGB(vi, 0, vj));
            put(w / 2 + i - j, n + j / 2 + i / 2, RGB(0, vj, vi));
            // The lower face steps diagonally, which leaves gaps in every other column; the second
            // write, one pixel to the left, fills them.
            put(w / 2 + i - j - 1, n + j / 2 + i / 2, RGB(0, vj, vi));
        }
    }
}

// ---- Handles ----

void CVzColorCtrl::rgb_cube_data_t::UpdateHandles()
{
    if (!HasUsableSquare())
        return;
    const COLORREF shown = ShownChannels(m_color);
    const int R = GetRValue(shown), G = GetGValue(shown), B = GetBValue(shown);
    // Each channel moves its handle along its own axis, and the box corners are sums of those
    // moves. With a side of 200, O at (100, 100) and shown RGB(255, 127, 0), the red handle is at
    // (100, 0), the green one at (51, 124) and the blue one still at O; the red-green corner is at
    // (51, 24).
    const int k = m_rcSquare.Height() / 2;
    const int d = R * k / 255;
    const POINT O = m_ptO;
    m_ptHandleR = {O.x, O.y - d};
    m_ptHandleG = {O.x - k * G / 255, O.y + k * G / 510};
    m_ptHandleB = {O.x + k * B / 255, O.y + k * B / 510};
    m_ptBoxRG = {m_ptHandleG.x, m_ptHandleG.y - d};
    m_ptBoxRB = {m_ptHandleB.x, m_ptHandleB.y - d};
    m_ptBoxGB = {m_ptHandleG.x + k * B / 255, m_ptHandleG.y + k * B / 510};
    m_ptBoxRGB = {m_ptBoxGB.x, m_ptBoxGB.y - d};
}

void CVzColorCtrl::rgb_cube_data_t::SetColor(COLORREF colour)
{
    any_picker_data_t::SetColor(colour);
    UpdateHandles();
}

void CVzColorCtrl::rgb_cube_data_t::SetHls(double hue, double lightness, double saturation)
{
    any_picker_data_t::SetHls(hue, lightness, saturation);
    UpdateHandles();
}

// ---- Painting ----

void CVzColorCtrl::rgb_cube_data_t::Paint(CDC* pDC, CPalette* pPalette)
{
    BuildCubeBitmap(pDC, pPalette);
    if (!m_bitmap.IsCreated())
        return;
    m_bitmap.DrawTransparent(*pDC, m_rcSquare.left, m_rcSquare.top);
    const int nSaved = pDC->SaveDC();
    pDC->SelectStockObject(BLACK_PEN);
    pDC->MoveTo(m_ptA);
    pDC->LineTo(m_ptO);
    pDC->LineTo(m_ptC);
    pDC->MoveTo(m_ptB);
    pDC->LineTo(m_ptO);
    pDC->SelectStockObject(WHITE_PEN);
    // One stroke draws eight of the box's edges and the line after it the ninth. The other three
    // lie on the black axes from O.
    const POINT box[] = {m_ptBoxRG, m_ptHandleG, m_ptBoxGB, m_ptHandleB, m_ptBoxRB, m_ptHandleR, m_ptBoxRG, m_ptBoxRGB, m_ptBoxRB};
    pDC->Polyline(box, int(std::size(box)));
    pDC->MoveTo(m_ptBoxRGB);
    pDC->LineTo(m_ptBoxGB);
    pDC->RestoreDC(nSaved);
    FrameHandle(pDC, HandleRect(m_ptHandleR, kHandleHalf, 1));
    FrameHandle(pDC, HandleRect(m_ptHandleG, kHandleHalf, 0));
    FrameHandle(pDC, HandleRect(m_ptHandleB, kHandleHalf, 0));
}

// ---- Mouse ----

void CVzColorCtrl::rgb_cube_data_t::OnMouseDown(UINT nFlags, int x, int y)
{
    m_nTrackingPart = 0;
    if (!HasUsableSquare())
        return;
    const POINT point = {x, y};
    const POINT* handles[] = {&m_ptHandleR, &m_ptHandleG, &m_ptHandleB};
    // Handles come before faces because they lie on top of them. Where they coincide, as at O for
    // shown black, the red handle is taken first.
    for (int i = 0; i < 3; ++i) {
        if (HandleRect(*handles[i], kHandleHalf, 0).PtInRect(point)) {
            // The part number carries the channel, which OnMouseTrack gets back by subtracting
            // kPartFirst.
            m_nTrackingPart = kPartFirst + i;
            OnMouseTrack(nFlags | MK_LBUTTON, x, y);
            return;
        }
    }
    // A palette display's picture holds blocks, not the colours at the points.
    if (!m_bitmap.IsCreated() || VzColorIsLowColorDisplay())
        return;
    const CRect& rc = m_rcSquare;
    const int h = rc.Height();
    const POINT faces[3][4] = {{m_ptB, {m_ptB.x, rc.top + h / 4}, m_ptA, m_ptO},
                               {m_ptC, {m_ptC.x, rc.top + h / 4}, m_ptA, m_ptO},
                               {m_ptB, {m_ptO.x, rc.bottom}, m_ptC, m_ptO}};
    // The channel each face does not show, kept from the current colour with Ctrl: blue, green, red.
    constexpr int kHiddenChannel[3] = {2, 1, 0};
    for (int nFace = 0; nFace < 3; ++nFace) {
        if (!InPolygon(faces[nFace], point))
            continue;
        COLORREF colour = m_bitmap.GetPixel(x - rc.left, y - rc.top);
        // In the additive cube every face colour has one channel at 0, so white there is not part
        // of the picture and picks nothing.
        if (colour == kWhite)
            return;
        // Picking RGB(200, 100, 0) on the red-green face with a current blue of 50 gives RGB(200,
        // 100, 50).
        if ((nFlags & MK_CONTROL) != 0)
            colour = WithChannel(colour, kHiddenChannel[nFace], Channel(m_color, kHiddenChannel[nFace]));
        SetColor(colour);
        return;
    }
}

void CVzColorCtrl::rgb_cube_data_t::OnMouseTrack(UINT, int x, int y)
{
    if (m_nTrackingPart < kPartFirst || m_nTrackingPart > kPartThird || !HasUsableSquare())
        return;
    const CRect& rc = m_rcSquare;
    const POINT O = m_ptO;
    int value = 0;
    // Only one coordinate counts: height for red, horizontal position for green and blue. It is
    // clamped between O and the end of the axis, so the level stays within 0 to 255 when the mouse
    // leaves the cube. With O.y = 100 and the top at 0, y = 50 gives -50 * 255 / -100 = 127.
    switch (m_nTrackingPart) {
    case kPartFirst:
        value = (std::clamp(int(y), int(rc.top), int(O.y)) - O.y) * 255 / (rc.top - O.y);
        break;
    case kPartSecond:
        value = (std::clamp(int(x), int(rc.left), int(O.x)) - O.x) * 255 / (rc.left - O.x);
        break;
    default:
        value = (O.x - std::clamp(int(x), int(O.x), int(rc.right))) * 255 / (O.x - rc.right);
        break;
    }
    const int nChannel = m_nTrackingPart - kPartFirst;
    const COLORREF shown = ShownChannels(m_color);
    if (value == Channel(shown, nChannel))
        return;
    // Only the colour changes: hue, lightness and saturation stay as they were.
    m_color = ShownChannels(WithChannel(shown, nChannel, value));
    // SetColor is bypassed here, so the handles have to be moved explicitly.
    UpdateHandles();
}
