// The built-in glyphs: the table of sixty glyphs addressed by glyph code and the fourteen named glyphs.
// Cells are written as one digit per cell, rows top to bottom; each turned copy is built after its
// source, which static initialisation within this file guarantees by the order of definition.
#include "toolkit/paint/VzPaintManagerGlyph.h"

#include <array>

namespace {

using Glyph = CVzPaintManager::GLYPHDATA;

// The size travels with the cells so that building a glyph from them cannot mismatch it.
template <int Width, int Height> struct Cells
{
    // Cell (x, y) is at y * Width + x, the same order GetAt reads. The array lies inside the
    // struct, so a constexpr object holds its cells in static storage and a glyph can point
    // straight at them.
    std::array<UINT, size_t(Width) * size_t(Height)> values;
};

// "0110..." -> cell values; the length check catches a row lost or added while editing a picture.
template <int Width, int Height, size_t Length>
constexpr Cells<Width, Height> ParseCells(const char (&text)[Length])
{
    // Length counts the literal's terminating zero, hence the minus one: a 9 x 9 picture has 81
    // digits in an array of 82 characters. The row literals are joined before they arrive here, so
    // only the total is checked; one row too long and another too short by the same amount would
    // pass.
    static_assert(Length - 1 == size_t(Width) * size_t(Height), "cell text does not match the glyph size");
    Cells<Width, Height> cells = {};
    // The loop stops before the terminating zero. Subtracting '0' turns a digit into its value, so
    // '3' becomes 3, and with one character per cell a picture can hold no index above 9.
    for (size_t i = 0; i + 1 < Length; ++i)
        cells.values[i] = UINT(text[i] - '0');
    return cells;
}

// The count is one more than the highest index. These pictures use 0 and 1, so the caller's colour
// table must reach entry 1.
constexpr int kTwoColors = 2;

// ---- Cells of the coded glyphs ----

constexpr auto kEmpty = ParseCells<9, 9>("000000000"
                                         "000000000"
                                         "000000000"
                                         "000000000"
                                         "000000000"
                                         "000000000"
                                         "000000000"
                                         "000000000"
                                         "000000000");
// The strokes are two cells wide and meet in a centre of two cells, columns 4 and 5 of row 4. That
// makes the cross eight cells wide, columns 1 to 8, but seven high, rows 1 to 7, so it sits to the
// right of the grid's middle.
constexpr auto kBoldCross = ParseCells<9, 9>("000000000"
                                             "011000011"
                                             "001100110"
                                             "000111100"
                                             "000011000"
                                             "000111100"
                                             "001100110"
                                             "011000011"
                                             "000000000");
// The shape fills rows 2 to 5, above the middle of the grid. A turn works on the whole grid, blank
// cells included, so code 3 has its tip at (8 - 4, 8 - 2) = (4, 6) and fills rows 3 to 6. Code 4
// has its tip at column 2 of row 4, and code 5 at column 6.
constexpr auto kTriangleUp = ParseCells<9, 9>("000000000"
                                              "000000000"
                                              "000010000"
                                              "000111000"
                                              "001111100"
                                              "011111110"
                                              "000000000"
                                              "000000000"
                                              "000000000");
// The bar is two cells high, on rows 6 and 7, with a blank row under it. The blank rows above
// belong to the glyph's size, so centring the glyph keeps the bar near the bottom instead of
// moving it to the middle.
constexpr auto kMinimize = ParseCells<9, 9>("000000000"
                                            "000000000"
                                            "000000000"
                                            "000000000"
                                            "000000000"
                                            "000000000"
                                            "011111110"
                                            "011111110"
                                            "000000000");
// The front frame covers columns 0 to 5 and rows 2 to 7, with a top edge two cells thick. The back
// frame is drawn only where the front one does not hide it, which is why its lower edge on row 4
// shows just at columns 6 and 7. Row 8 and column 8 stay blank.
constexpr auto kRestore = ParseCells<9, 9>("001111110"
                                           "001000010"
                                           "111111010"
                                           "111111010"
                                           "100001110"
                                           "100001000"
                                           "100001000"
                                           "111111000"
                                           "000000000");
// The frame touches all four sides of the grid and its top edge is two cells thick. With no blank
// margin, a rectangle of exactly 9 x 9 shows it edge to edge; PaintGlyphCentered draws nothing in
// a smaller one.
constexpr auto kMaximize = ParseCells<9, 9>("111111111"
                                            "111111111"
                                            "100000001"
                                            "100000001"
                                            "100000001"
                                            "100000001"
                                            "100000001"
                                            "100000001"
                                            "111111111");
// Blank row 6 parts the hook from the dot on rows 7 and 8. The strokes are two cells wide, and the
// picture uses columns 2 to 7 and the full height of the grid.
constexpr auto kHelp = ParseCells<9, 9>("000111100"
                                        "001100110"
                                        "001100110"
                                        "000001100"
                                        "000011000"
                                        "000011000"
                                        "000000000"
                                        "000011000"
                                        "000011000");
// The right side of the head is two cells thick, columns 5 and 6, and the needle runs down column
// 4 on rows 6 and 7. Code 11 is this picture turned clockwise: row y becomes column 8 - y, so the
// needle lies on columns 2 and 1 and points left, and the thick side ends up at the bottom.
constexpr auto kPin = ParseCells<9, 9>("001111100"
                                       "001001100"
                                       "001001100"
                                       "001001100"
                                       "001001100"
                                       "011111110"
                                       "000010000"
                                       "000010000"
                                       "000000000");
// The head widens from one cell on row 0 to nine on row 4, and the shaft is five cells wide. Row 8
// is blank, and the half turn for code 13 carries it to the top: that arrow starts on row 1 and
// its tip touches row 8.
constexpr auto kArrowUp = ParseCells<9, 9>("000010000"
                                           "000111000"
                                           "001111100"
                                           "011111110"
                                           "111111111"
                                           "001111100"
                                           "001111100"
                                           "001111100"
                                           "000000000");
// The one-cell diagonals cross at (4, 4), the exact middle, and leave a margin of one cell on each
// side. The picture looks the same after any quarter turn, so no turned copies are built from it.
constexpr auto kThinCross = ParseCells<9, 9>("000000000"
                                             "010000010"
                                             "001000100"
                                             "000101000"
                                             "000010000"
                                             "000101000"
                                             "001000100"
                                             "010000010"
                                             "000000000");
// The inner cells are 0, not a second colour, so the background shows through the triangle. Its
// base on row 6 spans all nine columns. Codes 18 to 20 are turned from this picture, directly or
// through code 19.
constexpr auto kOutlinedTriangleUp = ParseCells<9, 9>("000000000"
                                                      "000000000"
                                                      "000010000"
                                                      "000101000"
                                                      "001000100"
                                                      "010000010"
                                                      "111111111"
                                                      "000000000"
                                                      "000000000");
// The middle is drawn twice, on rows 3 and 4, which gives a cross seven cells wide but six high.
// It fills rows 1 to 6, so there is one blank row above it and two below.
constexpr auto kMediumCross = ParseCells<9, 9>("000000000"
                                               "011000110"
                                               "001101100"
                                               "000111000"
                                               "000111000"
                                               "001101100"
                                               "011000110"
                                               "000000000"
                                               "000000000");
// Both arms are five cells long and cross at (4, 4). The margin of two cells all round is the room
// that the framed forms of this sign use for their border.
constexpr auto kPlus = ParseCells<9, 9>("000000000"
                                        "000000000"
                                        "000010000"
                                        "000010000"
                                        "001111100"
                                        "000010000"
                                        "000010000"
                                        "000000000"
                                        "000000000");
// This is the horizontal arm of kPlus on the same row and columns. A button that changes between
// codes 22 and 23 therefore gains or loses the upright arm while the bar stays in place.
constexpr auto kMinus = ParseCells<9, 9>("000000000"
                                         "000000000"
                                         "000000000"
                                         "000000000"
                                         "001111100"
                                         "000000000"
                                         "000000000"
                                         "000000000"
                                         "000000000");
// The sign has the cells of kPlus, and the frame runs along the edge of the grid with one blank
// cell between it and the arms. Those blank cells are 0 and let the background through;
// kPlusInFilledSquare has the same outline with the inside painted.
constexpr auto kPlusInSquare = ParseCells<9, 9>("111111111"
                                                "100000001"
                                                "100010001"
                                                "100010001"
                                                "101111101"
                                                "100010001"
                                                "100010001"
                                                "100000001"
                                                "111111111");
// Frame and bar match kPlusInSquare cell for cell, so changing between codes 24 and 25 alters only
// the upright arm. An edit to the frame of one picture has to be repeated in the other.
constexpr auto kMinusInSquare = ParseCells<9, 9>("111111111"
                                                 "100000001"
                                                 "100000001"
                                                 "100000001"
                                                 "101111101"
                                                 "100000001"
                                                 "100000001"
                                                 "100000001"
                                                 "111111111");
// The ring leaves the corners of the grid at 0, three cells in each, so the background stays
// visible there. The sign itself is placed as in kPlus, with its centre at (4, 4).
constexpr auto kPlusInCircle = ParseCells<9, 9>("001111100"
                                                "010000010"
                                                "100010001"
                                                "100010001"
                                                "101111101"
                                                "100010001"
                                                "100010001"
                                                "010000010"
                                                "001111100");
// The ring is the one of kPlusInCircle, and only the upright arm is missing. Keeping the two rings
// equal is what stops the outline from jumping when a button changes between codes 26 and 27.
constexpr auto kMinusInCircle = ParseCells<9, 9>("001111100"
                                                 "010000010"
                                                 "100000001"
                                                 "100000001"
                                                 "101111101"
                                                 "100000001"
                                                 "100000001"
                                                 "010000010"
                                                 "001111100");
// The head takes rows 0 to 5 and the shaft, five cells wide, rows 6 to 9. Row 10 is blank, so the
// half turn for code 29 starts on row 1. A caller that centres this glyph needs at least 11 x 11
// pixels.
constexpr auto kLargeArrowUp = ParseCells<11, 11>("00000100000"
                                                  "00001110000"
                                                  "00011111000"
                                                  "00111111100"
                                                  "01111111110"
                                                  "11111111111"
                                                  "00011111000"
                                                  "00011111000"
                                                  "00011111000"
                                                  "00011111000"
                                                  "00000000000");
// The tip is the cell (0, 0). Codes 33 to 35 each turn the entry before them by a further 90
// degrees clockwise, so the tip moves to the top right, then the bottom right, then the bottom
// left corner. A change to this picture reaches all four codes.
constexpr auto kMousePointer = ParseCells<11, 11>("11111111000"
                                                  "11111110000"
                                                  "11111100000"
                                                  "11111100000"
                                                  "11111110000"
                                                  "11111111000"
                                                  "11001111100"
                                                  "10000111000"
                                                  "00000010000"
                                                  "00000000000"
                                                  "00000000000");
// The grid is not square, so the turns change its size: codes 36 and 37 are 5 x 3, codes 38 and 39
// are 3 x 5. For code 38 the tip (2, 0) goes to row 5 - 1 - 2 = 2 and column 0, which points left.
constexpr auto kSmallTriangleUp = ParseCells<5, 3>("00100"
                                                   "01110"
                                                   "11111");
// The dots stand on the middle row at columns 1, 4 and 7, three cells apart, with one blank cell
// at either end.
constexpr auto kEllipsis = ParseCells<9, 3>("000000000"
                                            "010010010"
                                            "000000000");
// The cells hold three colours besides transparent: the sides use 1 with some cells of 3, and the
// base uses 2 except for its first cell. The inside is 0 and shows the background. Code 44 is this
// picture turned by 90 degrees, and each value travels with its cell.
constexpr auto kSlantedFrame = ParseCells<10, 10>("0000110000"
                                                  "0000110000"
                                                  "0001311000"
                                                  "0003001000"
                                                  "0011001100"
                                                  "0030000100"
                                                  "0110000110"
                                                  "0300000010"
                                                  "1100000011"
                                                  "1222222222");
// This cannot be replaced by a half turn of kSlantedFrame. The outline would fit, but the indexes
// would not: the base 1222222222 would arrive as 2222222221, while the top row here is 3333333332.
// The left side uses 1 and 3, the right side 2.
constexpr auto kSlantedFrameMirrored = ParseCells<10, 10>("3333333332"
                                                          "1100000022"
                                                          "0300000020"
                                                          "0110000220"
                                                          "0030000200"
                                                          "0011002200"
                                                          "0003002000"
                                                          "0001322000"
                                                          "0000120000"
                                                          "0000120000");
// The highest index is 3, so with the transparent 0 there are four. A caller painting codes 41 to
// 44 must supply a table that reaches entry 3; one made for the two-colour glyphs is too short.
constexpr int kSlantedFrameColors = 4;
// The bar is two cells thick, blank row 2 parts it from the triangle, and the triangle narrows
// from seven cells to one on rows 3 to 6. The picture fills its 7 x 7 grid to every edge.
constexpr auto kBarAndTriangleDown = ParseCells<7, 7>("1111111"
                                                      "1111111"
                                                      "0000000"
                                                      "1111111"
                                                      "0111110"
                                                      "0011100"
                                                      "0001000");
// The two chevrons on rows 0 to 4 point right, and four blank rows separate them from the triangle
// on rows 9 to 11. The gap is part of the glyph, so it needs a rectangle at least 12 pixels high
// to be painted centred.
constexpr auto kChevronAboveTriangle = ParseCells<7, 12>("1101100"
                                                         "0110110"
                                                         "0011011"
                                                         "0110110"
                                                         "1101100"
                                                         "0000000"
                                                         "0000000"
                                                         "0000000"
                                                         "0000000"
                                                         "0111110"
                                                         "0011100"
                                                         "0001000");
// This table serves two records, code 47 and glyphArrowDownSmall, so an edit changes both. Code 37
// shows the same picture but is turned from kSmallTriangleUp and would not follow.
constexpr auto kSmallTriangleDown = ParseCells<5, 3>("11111"
                                                     "01110"
                                                     "00100");
// Two equal chevrons of four rows each are stacked without a blank row between them: the open end
// of the upper one on row 3 meets the tip of the lower one on row 4. Code 48 and
// glyphDoubleChevronUp both point at this table.
constexpr auto kDoubleChevronUp = ParseCells<7, 8>("0001000"
                                                   "0011100"
                                                   "0110110"
                                                   "1100011"
                                                   "0001000"
                                                   "0011100"
                                                   "0110110"
                                                   "1100011");
// These are the rows of kDoubleChevronUp in reverse order. The picture is written out, not turned,
// so a change to one direction has to be made in the other by hand. Code 49 and
// glyphDoubleChevronDown share the table.
constexpr auto kDoubleChevronDown = ParseCells<7, 8>("1100011"
                                                     "0110110"
                                                     "0011100"
                                                     "0001000"
                                                     "1100011"
                                                     "0110110"
                                                     "0011100"
                                                     "0001000");
// Frame and sign use index 1 and the rest of the inside index 2. No cell is 0, so painting covers
// the whole 9 x 9 square and nothing of the background remains.
constexpr auto kPlusInFilledSquare = ParseCells<9, 9>("111111111"
                                                      "122222221"
                                                      "122212221"
                                                      "122212221"
                                                      "121111121"
                                                      "122212221"
                                                      "122212221"
                                                      "122222221"
                                                      "111111111");
// Only the upright arm differs from kPlusInFilledSquare. Its cells are 2 here, not 0, so painting
// this glyph over the plus form wipes the arm out.
constexpr auto kMinusInFilledSquare = ParseCells<9, 9>("111111111"
                                                       "122222221"
                                                       "122222221"
                                                       "122222221"
                                                       "121111121"
                                                       "122222221"
                                                       "122222221"
                                                       "122222221"
                                                       "111111111");
// The highest index is 2. The count includes 0 even though neither filled picture has a
// transparent cell, because the cell values index the colour table directly and the colours start
// at entry 1.
constexpr int kFilledSquareColors = 3;
// Blank row 1 parts the bar from the triangle, whose base is row 5. Row 6 is blank, so the shape
// sits one cell high in its grid.
constexpr auto kEject = ParseCells<7, 7>("1111111"
                                         "0000000"
                                         "0001000"
                                         "0011100"
                                         "0111110"
                                         "1111111"
                                         "0000000");
// The bar is column 0, and the triangle points at it with its tip at column 2 of row 3. Column 1
// keeps the two apart and column 6 is blank.
constexpr auto kBarAndTriangleLeft = ParseCells<7, 7>("1000010"
                                                      "1000110"
                                                      "1001110"
                                                      "1011110"
                                                      "1001110"
                                                      "1000110"
                                                      "1000010");
// The triangle takes rows 1 to 4, its base being the full-width row 1, and the single bar is row
// 6. The cells equal those of kEject after a half turn, but the two tables are independent, so an
// edit to one does not reach the other.
constexpr auto kTriangleDownBetweenBars = ParseCells<7, 7>("0000000"
                                                           "1111111"
                                                           "0111110"
                                                           "0011100"
                                                           "0001000"
                                                           "0000000"
                                                           "1111111");
// This is kBarAndTriangleLeft mirrored from left to right: the bar is column 6, the tip is at
// column 4, and column 0 is blank.
constexpr auto kBarAndTriangleRight = ParseCells<7, 7>("0100001"
                                                       "0110001"
                                                       "0111001"
                                                       "0111101"
                                                       "0111001"
                                                       "0110001"
                                                       "0100001");
// Codes 56 to 59 all come from this table. The up and down forms are 9 x 5, the sideways ones 5 x
// 9. Code 58 turns the down form clockwise, which takes the tip (4, 4) to column 5 - 1 - 4 = 0,
// pointing left; code 59 turns the up form, whose tip (4, 0) goes to column 4, pointing right.
constexpr auto kWideTriangleDown = ParseCells<9, 5>("111111111"
                                                    "011111110"
                                                    "001111100"
                                                    "000111000"
                                                    "000010000");

// ---- Cells of the named glyphs ----

constexpr auto kBarArrowDown = ParseCells<5, 6>("11111"
                                                "00000"
                                                "00000"
                                                "11111"
                                                "01110"
                                                "00100");
// The second chevron is the first one moved four columns to the right, and both have their tips on
// row 2. The strokes are two cells wide.
constexpr auto kChevronRight = ParseCells<8, 5>("11001100"
                                                "01100110"
                                                "00110011"
                                                "01100110"
                                                "11001100");
// The chevrons occupy rows 1 to 3 only. The blank rows 0 and 4 bring the height to five, the same
// as kChevronRight, so both sizes take the same vertical place when they are centred.
constexpr auto kChevronRightSmall = ParseCells<6, 5>("000000"
                                                     "100010"
                                                     "110011"
                                                     "100010"
                                                     "000000");
// A right-pointing triangle six cells wide at columns 6 to 11, rows 3 to 13; the split form adds a
// line over column 0.
constexpr auto kSubmenuArrow = ParseCells<12, 16>("000000000000"
                                                  "000000000000"
                                                  "000000000000"
                                                  "000000100000"
                                                  "000000110000"
                                                  "000000111000"
                                                  "000000111100"
                                                  "000000111110"
                                                  "000000111111"
                                                  "000000111110"
                                                  "000000111100"
                                                  "000000111000"
                                                  "000000110000"
                                                  "000000100000"
                                                  "000000000000"
                                                  "000000000000");
// The line runs through all 16 rows, and the triangle keeps the cells it has in kSubmenuArrow.
// Exchanging the two glyphs at the same position therefore moves nothing but the line.
constexpr auto kSubmenuArrowSplit = ParseCells<12, 16>("100000000000"
                                                       "100000000000"
                                                       "100000000000"
                                                       "100000100000"
                                                       "100000110000"
                                                       "100000111000"
                                                       "100000111100"
                                                       "100000111110"
                                                       "100000111111"
                                                       "100000111110"
                                                       "100000111100"
                                                       "100000111000"
                                                       "100000110000"
                                                       "100000100000"
                                                       "100000000000"
                                                       "100000000000");

// Takes the size from the type of the cells, so callers pass only the colour count, and only when
// it is not two. The glyph keeps a pointer into the argument and does not own it, so the cells
// must outlive the glyph. The constexpr tables above do; a temporary would leave the pointer
// dangling.
template <int Width, int Height>
Glyph FromCells(const Cells<Width, Height>& cells, int nColorCount = kTwoColors)
{
    return Glyph(Width, Height, nColorCount, cells.values.data());
}

// Code 56 turns glyph 57, which comes after it in the table; it is built from 57's cells directly.
const Glyph kWideTriangleDownSource = FromCells(kWideTriangleDown);

// Elements of an array are built in order, so an entry may turn any entry before it.
const Glyph g_glyphs[CVzPaintManager::kGlyphCount] = {
    FromCells(kEmpty),                                     // 0
    FromCells(kBoldCross),                                 // 1 close
    FromCells(kTriangleUp),                                // 2
    Glyph(g_glyphs[2], 180),                               // 3 down
    Glyph(g_glyphs[2], 270),                               // 4 left
    Glyph(g_glyphs[4], 180),                               // 5 right
    FromCells(kMinimize),                                  // 6
    FromCells(kRestore),                                   // 7
    FromCells(kMaximize),                                  // 8
    FromCells(kHelp),                                      // 9
    FromCells(kPin),                                       // 10 pin upright
    Glyph(g_glyphs[10], 90),                               // 11 pin lying
    FromCells(kArrowUp),                                   // 12
    Glyph(g_glyphs[12], 180),                              // 13 down
    Glyph(g_glyphs[12], 270),                              // 14 left
    Glyph(g_glyphs[14], 180),                              // 15 right
    FromCells(kThinCross),                                 // 16
    FromCells(kOutlinedTriangleUp),                        // 17
    Glyph(g_glyphs[17], 180),                              // 18 down
    Glyph(g_glyphs[17], 270),                              // 19 left
    Glyph(g_glyphs[19], 180),                              // 20 right
    FromCells(kMediumCross),                               // 21
    FromCells(kPlus),                                      // 22
    FromCells(kMinus),                                     // 23
    FromCells(kPlusInSquare),                              // 24
    FromCells(kMinusInSquare),                             // 25
    FromCells(kPlusInCircle),                              // 26
    FromCells(kMinusInCircle),                             // 27
    FromCells(kLargeArrowUp),                              // 28
    Glyph(g_glyphs[28], 180),                              // 29 down
    Glyph(g_glyphs[28], 270),                              // 30 left
    Glyph(g_glyphs[30], 180),                              // 31 right
    FromCells(kMousePointer),                              // 32
    Glyph(g_glyphs[32], 90),                               // 33
    Glyph(g_glyphs[33], 90),                               // 34
    Glyph(g_glyphs[34], 90),                               // 35
    FromCells(kSmallTriangleUp),                           // 36
    Glyph(g_glyphs[36], 180),                              // 37 down
    Glyph(g_glyphs[36], 270),                              // 38 left
    Glyph(g_glyphs[38], 180),                              // 39 right
    FromCells(kEllipsis),                                  // 40
    FromCells(kSlantedFrame, kSlantedFrameColors),         // 41
    FromCells(kSlantedFrameMirrored, kSlantedFrameColors), // 42
    Glyph(g_glyphs[42], 90),                               // 43
    Glyph(g_glyphs[41], 90),                               // 44
    FromCells(kBarAndTriangleDown),                        // 45
    FromCells(kChevronAboveTriangle),                      // 46
    FromCells(kSmallTriangleDown),                         // 47
    FromCells(kDoubleChevronUp),                           // 48
    FromCells(kDoubleChevronDown),                         // 49
    FromCells(kPlusInFilledSquare, kFilledSquareColors),   // 50
    FromCells(kMinusInFilledSquare, kFilledSquareColors),  // 51
    FromCells(kEject),                                     // 52
    FromCells(kBarAndTriangleLeft),                        // 53
    FromCells(kTriangleDownBetweenBars),                   // 54
    FromCells(kBarAndTriangleRight),                       // 55
    Glyph(kWideTriangleDownSource, 180),                   // 56 up
    FromCells(kWideTriangleDown),                          // 57 down
    Glyph(g_glyphs[57], 90),                               // 58 left
    Glyph(g_glyphs[56], 90),                               // 59 right
};

} // namespace

// The answer refers to an entry of the static table, so callers neither copy nor free it. Codes
// such as -1 or kGlyphCount give glyph 0, whose cells are all transparent; it still has a 9 x 9
// size and IsEmpty answers false for it. The table is filled while this file's statics are
// initialised, so another file's static initialiser must not rely on it: C++ does not fix the
// order between files.
const CVzPaintManager::GLYPHDATA& CVzPaintManager::stat_GetGlyph(int nCode)
{
    // An unknown code draws nothing rather than reading past the table.
    return (nCode >= 0 && nCode < kGlyphCount) ? g_glyphs[nCode] : g_glyphs[0];
}

// This must stay above its two turned copies, which read its cells while they are being built. A
// source not yet constructed would have a null cell pointer and give copies without cells.
const CVzPaintManager::GLYPHDATA CVzPaintManager::glyphArrowDownSmall = FromCells(kSmallTriangleDown);
// A clockwise turn makes down into left: the tip (2, 2) goes to column 3 - 1 - 2 = 0 of row 2, and
// the size becomes 3 x 5. Once built, the copy has its own cells and no longer needs its source.
const CVzPaintManager::GLYPHDATA CVzPaintManager::glyphArrowDownSmallTurned90(glyphArrowDownSmall, 90);
// The tip (2, 2) goes to row 5 - 1 - 2 = 2 and column 2, the last one, so this copy points right.
const CVzPaintManager::GLYPHDATA CVzPaintManager::glyphArrowDownSmallTurned270(glyphArrowDownSmall, 270);
// The bar is row 0, and two blank rows part it from the triangle on rows 3 to 5. The gap stays two
// cells wide in both turned copies.
const CVzPaintManager::GLYPHDATA CVzPaintManager::glyphBarArrowDown = FromCells(kBarArrowDown);
// Rows become columns counted from the right, so the 5 x 6 picture turns into 6 x 5 with the bar
// at column 5 and the tip at column 0, pointing left.
const CVzPaintManager::GLYPHDATA CVzPaintManager::glyphBarArrowDownTurned90(glyphBarArrowDown, 90);
// Here row y becomes column y: the bar stands at column 0 and the tip at column 5, pointing right.
const CVzPaintManager::GLYPHDATA CVzPaintManager::glyphBarArrowDownTurned270(glyphBarArrowDown, 270);
const CVzPaintManager::GLYPHDATA CVzPaintManager::glyphChevronRight = FromCells(kChevronRight);
// The 8 x 5 picture becomes 5 x 8 and points down: the right-hand tip (7, 2) lands on row 7,
// column 5 - 1 - 2 = 2.
const CVzPaintManager::GLYPHDATA CVzPaintManager::glyphChevronRightTurned90(glyphChevronRight, 90);
const CVzPaintManager::GLYPHDATA CVzPaintManager::glyphChevronRightSmall = FromCells(kChevronRightSmall);
// The size changes from 6 x 5 to 5 x 6, and the blank rows 0 and 4 of the source become the blank
// columns 4 and 0. The chevrons point down.
const CVzPaintManager::GLYPHDATA CVzPaintManager::glyphChevronRightSmallTurned90(glyphChevronRightSmall, 90);
const CVzPaintManager::GLYPHDATA CVzPaintManager::glyphSubmenuArrow = FromCells(kSubmenuArrow);
// Same 12 x 16 size as glyphSubmenuArrow, so both centre at the same position in a given
// rectangle.
const CVzPaintManager::GLYPHDATA CVzPaintManager::glyphSubmenuArrowSplit = FromCells(kSubmenuArrowSplit);
// A second record over the table that code 48 uses. Sharing works because neither record has
// kOwnsCells set, so neither destructor frees the cells.
const CVzPaintManager::GLYPHDATA CVzPaintManager::glyphDoubleChevronUp = FromCells(kDoubleChevronUp);
const CVzPaintManager::GLYPHDATA CVzPaintManager::glyphDoubleChevronDown = FromCells(kDoubleChevronDown);
