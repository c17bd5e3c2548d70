// CVzBarCheckBoxButton and CVzBarRadioBoxButton: bar buttons drawn as a check box or a radio box in
// front of their text, without an icon. Their box shows the checked, unchecked or indeterminate state
// that the bar's command update sets in the button's style.
#pragma once

#include "toolkit/bars/commandbars/VzBarButton.h"

class CVzBarCheckBoxButton : public CVzBarButton
{
    DECLARE_DYNCREATE(CVzBarCheckBoxButton)
public:
    using CVzBarButton::CVzBarButton;

    // 3 x look + check: check 0 unchecked, 1 checked, 2 indeterminate; look 0 normal, 1 pressed, 2 hot,
    // 3 disabled.
    virtual int GetBoxState() const;
    virtual CSize MeasureBox(CDC& dc);
    virtual void PaintBox(CDC& dc, const RECT& rect);

    CVzCmdIcon* GetIcon() const override { return nullptr; }
    CSize CalculateLayout(CDC& dc, CSize sizeDefault, bool bHorz) override;
    void Paint(CDC& dc) override;
    bool OnQueryKindFlag() const override { return true; }
    // The box and its text measure themselves, on a ribbon page too, at the small size with text.
    CSize MeasureWithPaintManager(CDC& dc, int) override { return CalculateLayout(dc, CSize(0, 0), IsHorizontalLayout()); }
    int GetVisualSize() const override { return 1; }

    // The gap between the box and the button's content.
    static constexpr int kBoxGap = 4;

protected:
    int LookCode() const;
    // On a menu bar, whether its keyboard selection is this button.
    bool IsMenuBarKeyboardSelection() const;
};

class CVzBarRadioBoxButton : public CVzBarCheckBoxButton
{
    DECLARE_DYNCREATE(CVzBarRadioBoxButton)
public:
    using CVzBarCheckBoxButton::CVzBarCheckBoxButton;

    // Indeterminate counts as checked.
    int GetBoxState() const override;
    CSize MeasureBox(CDC& dc) override;
    void PaintBox(CDC& dc, const RECT& rect) override;
};
