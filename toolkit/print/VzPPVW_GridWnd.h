// CVzPPVW over a grid window (and every class derived from it): the grid's renderer.
#pragma once

#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/print/VzPPVW.h"
#include "toolkit/print/VzPPVW_GridForm.h"

template <class T>
class CVzPPVW<T, std::enable_if_t<std::is_base_of_v<CVzGridWnd, T>>>
    : public CVzPPVW_Window<T, CVzPPVW_GridForm>
{
public:
    CVzGridWnd& GetPrintGrid() override { return *this; }
    void UpdatePreviewScrollBar() override
    {
        CVzPPVW_GridForm::UpdatePreviewScrollBar();
        this->UpdateHostScrollBars();
    }
};
