// The date-time and duration cells' up-down steps (a day each) and the date-time editor's F4, which
// opens the calendar. The grid's hooks answer first.
#include "toolkit/grid/cells/dates/VzGridCellDateTime.h"
#include "toolkit/grid/cells/dates/VzGridCellDuration.h"

#include "toolkit/grid/cells/model/VzEditorButtonKey.h"
#include "toolkit/grid/editors/VzGridInplaceDateTime.h"
#include "toolkit/grid/windows/VzGridWnd.h"

// ---- Date-time ----

bool CVzGridCellDateTime::CanStepUp(const GridCellPlace& place)
{
    // The hook's return value says whether it answered and bAnswer carries the answer, so a grid
    // can also forbid a step that CanStep would allow.
    bool bAnswer = false;
    if (place.pGrid && place.pGrid->CanStepUpHook(this, place, bAnswer))
        return bAnswer;
    return CanStep();
}

bool CVzGridCellDateTime::CanStepDown(const GridCellPlace& place)
{
    bool bAnswer = false;
    if (place.pGrid && place.pGrid->CanStepDownHook(this, place, bAnswer))
        return bAnswer;
    return CanStep();
}

bool CVzGridCellDateTime::StepUp(const GridCellPlace& place)
{
    // True from the hook counts as a finished step, and the cell's own value is then not touched
    // here.
    if (place.pGrid && place.pGrid->StepUpHook(this, place))
        return true;
    return Step(true);
}

bool CVzGridCellDateTime::StepDown(const GridCellPlace& place)
{
    if (place.pGrid && place.pGrid->StepDownHook(this, place))
        return true;
    return Step(false);
}

bool CVzGridCellDateTime::OnEditorMessage(const GridCellPlace& place, MSG& msg, HWND hWndEditor)
{
    // FromHandlePermanent finds only windows that already have a lasting CWnd object, and
    // dynamic_cast gives null for another editor class; in both cases no edit is ended.
    const auto endEditor = [hWndEditor] {
        if (auto* pEditor = dynamic_cast<CVzGridInplaceDateTime*>(CWnd::FromHandlePermanent(hWndEditor)))
            pEditor->EndEdit(true, VK_F4);
    };
    if (VzPressButtonOnF4(*this, place, msg, kVzCellButtonDropDown, endEditor))
        return true;
    return CVzGridCellEx::OnEditorMessage(place, msg, hWndEditor);
}

// ---- Duration ----

bool CVzGridCellDuration::CanStepUp(const GridCellPlace& place)
{
    bool bAnswer = false;
    if (place.pGrid && place.pGrid->CanStepUpHook(this, place, bAnswer))
        return bAnswer;
    // The direction matters here, unlike for dates: a span of half a day may step up to 1.5 but
    // not down to -0.5.
    return CanStep(true);
}

bool CVzGridCellDuration::CanStepDown(const GridCellPlace& place)
{
    bool bAnswer = false;
    if (place.pGrid && place.pGrid->CanStepDownHook(this, place, bAnswer))
        return bAnswer;
    return CanStep(false);
}

bool CVzGridCellDuration::StepUp(const GridCellPlace& place)
{
    if (place.pGrid && place.pGrid->StepUpHook(this, place))
        return true;
    return Step(true);
}

bool CVzGridCellDuration::StepDown(const GridCellPlace& place)
{
    if (place.pGrid && place.pGrid->StepDownHook(this, place))
        return true;
    // Step checks the status and the range but not the disabled, hidden or empty state;
    // CanStepDown covers those.
    return Step(false);
}
