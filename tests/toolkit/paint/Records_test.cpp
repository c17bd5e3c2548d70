// The paint parameter records of menus, frames, bars, fields and progress bars: each constructor
// argument lands on its own member, absent texts read empty and colour overrides start unset.
#include "toolkit/paint/VzPaintRecords.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using MenuItem = CVzPaintManager::PAINTMENUITEMDATA;

// Not empty, so the later check that m_rcInplaceEdit is empty would fail if a constructor copied
// one of its rectangles there.
const RECT kRect = {1, 2, 30, 40};

// Builds one record per flag with that flag alone true and reads all nine back. If two arguments
// changed places, say checked and radio, set 2 would read true at index 3 and false at index 2.
TEST(RecordsTest, MenuItemFlagsLandOnTheirBits)
{
    const char* const names[] = {"pop-up",        "selected",          "checked",
                                 "radio",         "indeterminate",     "enabled",
                                 "alternative",   "continues above",   "continues below"};
    for (int set = 0; set < 9; ++set) {
        bool flags[9] = {};
        flags[set] = true;
        const MenuItem item(nullptr, kRect, kRect, 24, L"Open", nullptr, nullptr, flags[0], flags[1], flags[2],
                            flags[3], flags[4], flags[5], flags[6], flags[7], flags[8], 57601, nullptr);
        // Must keep the order of the constructor's flags and of names, since one index serves all
        // three. The conversion to bool lets a member of any integer type compare with i == set.
        const bool read[9] = {bool(item.m_bPopup),
                              bool(item.m_bSelected),
                              bool(item.m_bChecked),
                              bool(item.m_bRadio),
                              bool(item.m_bIndeterminate),
                              bool(item.m_bEnabled),
                              bool(item.m_bAlternativeBackground),
                              bool(item.m_bBlockContinuesAbove),
                              bool(item.m_bBlockContinuesBelow)};
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(read[i], i == set) << "set " << names[set] << ", read " << names[i];
        // No argument reaches these members, so they must stay false whichever flag is set.
        EXPECT_FALSE(item.m_bNoIconColumnBackground || item.m_bArrowAsGlyph || item.m_bSplitArrow ||
                     item.m_bCenterIconBox || item.m_bTallCheckFrame || item.m_bLargeItem ||
                     item.m_bHotDropDownPart)
            << names[set];
    }
}

TEST(RecordsTest, AbsentTextsReadEmptyAndColoursStartUnset)
{
    const MenuItem item(nullptr, kRect, kRect, 24, nullptr, nullptr, nullptr, false, false, false, false, false,
                        true, false, false, false, 0, nullptr);
    // The default constructor must leave the same empty texts and unset colours as the record
    // built from null pointers, so both go through one loop.
    const MenuItem empty;
    for (const MenuItem* record : {&item, &empty}) {
        EXPECT_EQ(std::wstring(record->m_sText), L"");
        EXPECT_EQ(std::wstring(record->m_sAccelText), L"");
        EXPECT_EQ(std::wstring(record->m_sSecondLineText), L"");
        EXPECT_TRUE(record->m_sInplaceEditText.IsEmpty());
        EXPECT_TRUE(::IsRectEmpty(&record->m_rcInplaceEdit));
        // COLORREF(-1) is 0xFFFFFFFF, which no RGB() value equals because RGB() leaves the top
        // byte zero. Zero could not mean unset, as it is black.
        EXPECT_EQ(record->m_clrForceIcon, COLORREF(-1));
        EXPECT_EQ(record->m_clrForceText, COLORREF(-1));
    }

    // Among the flags only floating is false, so it would show if it landed on a neighbour. The
    // text is null and must read as an empty caption.
    const CVzPaintManager::PAINTBARCAPTIONDATA caption(nullptr, kRect, kRect, true, false, true, true, nullptr,
                                                       true);
    EXPECT_EQ(std::wstring(caption.m_sCaption), L"");
    EXPECT_TRUE(caption.m_bActive && caption.m_bVertical && caption.m_bResizableBar && caption.m_bRightToLeft);
    EXPECT_FALSE(caption.m_bFloating || caption.m_bNoBackground || caption.m_bCustomColors);
    EXPECT_EQ(caption.m_clrCustomText, COLORREF(-1));
    EXPECT_EQ(caption.m_clrCustomBackground, COLORREF(-1));

    // Hover alone is false here; m_bInMenuItem and the three colours are not passed and must show
    // their defaults.
    const CVzPaintManager::PAINTCOMBOFRAMEDATA combo(nullptr, kRect, false, true, true, true);
    EXPECT_TRUE(combo.m_bPushed && combo.m_bEnabled && combo.m_bRightToLeft);
    EXPECT_FALSE(combo.m_bHover || combo.m_bInMenuItem);
    EXPECT_EQ(combo.m_clrForceFrame, COLORREF(-1));
    EXPECT_EQ(combo.m_clrForceOuter, COLORREF(-1));
    EXPECT_EQ(combo.m_clrForceOuterXp, COLORREF(-1));
}

TEST(RecordsTest, TextFieldKeepsItsOwnCopyOfTheText)
{
    // A writable array, so that it can change after the record is built. A record that kept only
    // the pointer would then read "92.5".
    wchar_t text[] = L"42.5";
    const CVzPaintManager::PAINTTOOLBARTEXTFIELDDATA field(nullptr, text, kRect, kRect, true, false, false, true);
    text[0] = L'9';
    EXPECT_EQ(std::wstring(field.m_sText), L"42.5");
    // The flags are not passed, so this is the default: one line, with an ampersand drawn as it is
    // and not taken as a prefix.
    EXPECT_EQ(field.m_nDrawTextFlags, UINT(DT_SINGLELINE | DT_NOPREFIX));
    EXPECT_TRUE(field.m_bComboField && field.m_bEnabled);
    EXPECT_FALSE(field.m_bHover || field.m_bPushed);
    EXPECT_TRUE(CVzPaintManager::PAINTTOOLBARTEXTFIELDDATA(nullptr, nullptr, kRect, kRect, false, false, false,
                                                           false)
                    .m_sText.IsEmpty());
}

TEST(RecordsTest, ProgressBarBlockShareDefaultsToAThird)
{
    // The fifth argument, false, is the smooth flag between two true ones. Endless mode and its
    // fraction are left out, so the checks below see their defaults, 1 and 3.
    const CVzPaintManager::ProgressBarPaintData progress(30, 100, kRect, true, false, true, nullptr, 7);
    EXPECT_EQ(progress.m_nPos, 30);
    EXPECT_EQ(progress.m_nRange, 100);
    EXPECT_TRUE(progress.m_bHorizontal && progress.m_bBorder);
    EXPECT_FALSE(progress.m_bSmooth || progress.m_bEndless);
    EXPECT_EQ(progress.m_lParam, 7);
    EXPECT_EQ(progress.m_nEndlessNumerator, 1);
    EXPECT_EQ(progress.m_nEndlessDenominator, 3);
}

} // namespace
