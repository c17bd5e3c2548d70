// The ribbon bar's answers from the current theme: whether the ribbon draws the frame's caption, its
// file button there (the Office 2007 round button) or in the tab row (the Office 2010 coloured tab,
// the classic push button), the strip of a quick access toolbar below the ribbon and the bar's bottom
// line. The classic themes answer with the defaults; the skinned families by their skins.
#pragma once

#include "toolkit/paint/VzPaintManager.h"

class CVzBarButton;
class CVzRibbonPage;
struct CVzRibbonFileButtonQueryData;

namespace VzRibbonBarPaint {

// Whether the theme puts the ribbon into the frame's caption.
bool IsCaptionIntegrated(const CVzPaintManager* pTheme);
// Places the file button in the caption (bar client coordinates); false leaves it to the bar.
bool LayoutFileButton(CVzPaintManager* pTheme, CVzBarButton* pButton, bool bMaximized, CRect& rc);
// Paints the file button; false leaves it to the bar's push-button look.
bool PaintFileButton(CVzPaintManager* pTheme, CDC& dc, CVzBarButton* pButton, bool bMenuOpen);
int GetQuickAccessBelowHeight(const CVzPaintManager* pTheme);
void PaintQuickAccessBelowBackground(CVzPaintManager* pTheme, CDC& dc, const RECT& rect);
// The quick access toolbar's expand button: its size (with the extra room some themes give it in the
// caption of a minimised ribbon) and its look, hot while its menu is open.
CSize MeasureQuickAccessExpandButton(CVzPaintManager* pTheme, bool bMinimizedInCaption);
void PaintQuickAccessExpandButton(CVzPaintManager* pTheme, CDC& dc, CVzBarButton* pButton, bool bMenuOpen,
                                  bool bMinimizedInCaption);
// How far its menu opens from the click point and the button's rectangle: by as much as the button's
// face moves off its rectangle.
CSize MeasureQuickAccessExpandOffset(CVzPaintManager* pTheme, bool bMinimizedInCaption);
// The lines along a minimised ribbon's bottom edge.
void PaintBarBottomBorder(CVzPaintManager* pTheme, CDC& dc, const RECT& rcClient);
// How far the file menu rises over the file button of a ribbon in the frame's caption: the R3 themes'
// 20 pixels (scaled), else 0.
int GetFileMenuOverlap(const CVzPaintManager& theme);
// Paints the ribbon's file button again over the border of its file menu (a gallery pop-up menu) when
// the menu's top edge runs through the button, so that the round button lies on top of the menu.
void PaintFileButtonOverMenu(CVzPaintManager& theme, CDC& dc, CObject* pMenu);
// A bottom button of the file menu (its icon and text in the record): without a DC its width goes into
// the record, else it is painted in the record's rectangle and state. Marks the record answered.
void MeasureOrPaintFileMenuButton(CVzPaintManager& theme, CVzRibbonFileButtonQueryData& data);

} // namespace VzRibbonBarPaint
