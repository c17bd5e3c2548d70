// The Studio 2010 theme's colour map: a fixed palette over the Studio 2005 map, the colour members its
// images and operations read, and the order in which the images are rebuilt.
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"

#include "toolkit/core/images/VzColorMath.h"
#include "toolkit/paint/themes/VzRgbHex.h"

namespace {

constexpr COLORREF kLight = RgbHex(0xE9ECEE), kFace = RgbHex(0xD8DEE6), kShadow = RgbHex(0x9BA7B7),
                   kDark = RgbHex(0x495B66), kText = RgbHex(0x1B293E), kGray = RgbHex(0x909090);
constexpr COLORREF kHotFrame = RgbHex(0xE5C365);
constexpr BYTE kHalfWeight = 128;

// N is deduced from both arguments, so a list whose length differs from the member array does not
// compile.
template <size_t N> void Assign(COLORREF (&target)[N], const DWORD (&source)[N])
{
    for (size_t i = 0; i < N; ++i)
        target[i] = RgbHex(source[i]);
}

} // namespace

void CVzPaintManagerStudio2010::InitColorMap()
{
    // The palette is laid over the inherited map at every colour depth and scheme, also where the
    // Studio 2005 map returns early.
    CVzPaintManagerStudio2005::InitColorMap();
    InstallPalette();
    m_clrMenuSelection[0] = RgbHex(0xFFFBF0);
    m_clrMenuSelection[1] = RgbHex(0xFFF5D3);
    m_clrMenuSelection[2] = RgbHex(0xFFECB5);
    m_clrMenuSelection[3] = RgbHex(0xFFECB5);
    m_clrMenuSelection[4] = kHotFrame;
    // These replace the accent tints that the Studio 2005 map may have given the same six ids.
    const struct
    {
        int id;
        DWORD color;
    } buttons[] = {{3021, 0xFFFBF0}, {3022, 0xFFF5D3}, {3023, 0xFFFBF0},
                   {3024, 0xFFF5D3}, {3025, 0xE5C365}, {3026, 0xE5C365}};
    for (const auto& entry : buttons)
        MapColor(entry.id, RgbHex(entry.color));

    // The members are set before the builders because the images are made from them; a builder
    // moved above this line would read old values.
    SetPaletteMembers();
    BuildMenuSelectionImage();
    BuildDocumentPatternImage();
    BuildCaptionImages();
    // These two ids change between the builders: those above run with the earlier colours of 3003
    // and 3002, those below with the new ones. Moving the lines can change the images.
    MapColor(3003, RgbHex(0x60728C));
    MapColor(3002, RgbHex(0xBCC7D8));
    BuildToolBarPatternImage();
    BuildExpandButtonImages();
    BuildTabParts();

    // One table entry serves all five ids, so replacing it would recolour them together.
    const int caption = InstallColor(RGB(169, 193, 222));
    for (int id = 3030; id <= 3034; ++id)
        colorIdMap.SetAt(id, caption);
    const struct
    {
        int id;
        DWORD color;
    } panels[] = {{3035, 0xDFE2E5}, {3036, 0xE1E3E6}, {3028, 0xF6F7F8},
                  {3029, 0xDADFE7}, {3027, 0xA2A6AB}, {1031, 0x656D75}};
    for (const auto& entry : panels)
        MapColor(entry.id, RgbHex(entry.color));
}

void CVzPaintManagerStudio2010::InstallPalette()
{
    // These six entries are shared: the ranges below point ids at their indexes instead of
    // installing a colour for each id.
    const int e1 = InstallColor(kLight), e2 = InstallColor(kFace), e3 = InstallColor(kShadow),
              e4 = InstallColor(kDark), e5 = InstallColor(kText), e6 = InstallColor(kGray);
    // The system entries too, so that table indexes answer the palette; the brushes stay the system's.
    const struct
    {
        int index;
        COLORREF color;
    } system[] = {{COLOR_3DHIGHLIGHT, kLight}, {COLOR_3DFACE, kFace},  {COLOR_3DSHADOW, kShadow},
                  {COLOR_3DDKSHADOW, kDark},   {COLOR_BTNTEXT, kText}, {COLOR_MENUTEXT, kText},
                  {COLOR_GRAYTEXT, kGray}};
    // Writing at a fixed index also recolours the ids that the inherited map left pointing at it.
    for (const auto& entry : system)
        InstallColor(entry.color, entry.index);

    const struct
    {
        int firstId, lastId, index;
    } ranges[] = {{1003, 1008, e1}, {1000, 1002, e2}, {1009, 1011, e3}, {1012, 1014, e4}, {1015, 1016, e5},
                  {1018, 1019, e5}, {2007, 2007, e5}, {1017, 1017, e6}, {1020, 1020, e6}, {2011, 2012, e4},
                  {2006, 2006, e4}, {3043, 3044, e1}, {3015, 3017, e1}, {2000, 2000, e3}, {2001, 2001, e2}};
    // Both ends are included: {1012, 1014, e4} sets three ids to kDark, and a row with equal ends
    // sets one.
    for (const auto& range : ranges)
        for (int id = range.firstId; id <= range.lastId; ++id)
            colorIdMap.SetAt(id, range.index);
    // The blend lies about half-way: the red parts 0xE9 and 0x9B meet near 0xC2.
    const int menuEdge = InstallColor(BlendRgbByAlpha(kLight, kShadow, kHalfWeight));
    for (int id : {3018, 3019, 3020, 2008})
        colorIdMap.SetAt(id, menuEdge);
    MapColor(2003, RgbHex(0xFFECB5));
    const int hotFrame = InstallColor(kHotFrame);
    colorIdMap.SetAt(2004, hotFrame);
    colorIdMap.SetAt(2005, hotFrame);
    MapColor(2002, RgbHex(0x8591A2));
}

void CVzPaintManagerStudio2010::SetPaletteMembers()
{
    // These members hold plain colour values apart from the id map, so a new colour for an id does
    // not reach them. 0xBCC7D8 stands both here and at id 3002 in InitColorMap and has to be
    // changed in both places.
    m_clrDocument1 = RgbHex(0x2B3B58);
    m_clrDocument2 = RgbHex(0x35496A);
    m_clrDocument3 = RgbHex(0x2A3A57);
    m_clrDocumentPattern1 = RgbHex(0x293955);
    m_clrDocumentPattern2 = RgbHex(0x35496A);
    m_clrFrameBase = RgbHex(0x9CAAC1);
    m_clrToolBarPatternEdge = RgbHex(0xBCC7D8);
    m_clrToolBarPatternInner = RgbHex(0xD5DCE8);
    m_clrToolBar1 = RgbHex(0xCAD3E2);
    m_clrToolBar2 = RgbHex(0xB0BBCF);
    Assign(m_clrExpandHover, {0xFFFCF3, 0xFFF3CE, 0xFFECB5, 0xFFECB5});
    // Four equal colours make the pushed face flat, while the hover colours run from 0xFFFCF3 to
    // 0xFFECB5.
    Assign(m_clrExpandPushed, {0xFFE8A6, 0xFFE8A6, 0xFFE8A6, 0xFFE8A6});
    Assign(m_clrExpandGlyph, {0x1B293E, 0x1B293E, 0x1B293E});
    Assign(m_clrCaptionActive, {0xFFFCF2, 0xFFF4D1, 0xFFEDBA, 0xFFE8A6, 0xFFE8A6});
    Assign(m_clrCaptionInactive, {0x4D6082, 0x45597C, 0x45597C, 0x45597C, 0x3D5277});
    m_clrBarFrame = RgbHex(0x35496A);
    m_clrCaptionButtonFrame = kHotFrame;
    m_clrCaptionButtonFaceHover = RgbHex(0xFFFCF4);
    m_clrCaptionButtonFacePushed = RgbHex(0xFFE8A6);
    Assign(m_clrCaptionButtonGlyph, {0xC0C0C0, 0xCED4DD, 0x000000, 0x000000, 0x000000});
    m_clrCaptionTextInactive = RgbHex(0xFFFFFF);
    m_clrCaptionTextActive = RgbHex(0x000000);
}
