// Gallery section of check boxes, radio buttons and group boxes: every box state, the label's
// alignments, the box on the right, focus, and the group-box frame and caption.
#include "tools/gallery/GallerySections.h"

#include "toolkit/paint/VzPaintRecords.h"

namespace {

// Runs the same two passes for check boxes and then radio buttons: a loop over numbered box
// states, followed by a table of label layouts. Both passes fill one kind of data record, and the
// radio flag picks the painter at the end. Group boxes follow, built from a frame, a cleared patch
// and a caption. A single hidden button window serves as the source object for all these paint
// calls, so it has to live until the last one.
constexpr LPCWSTR kCheckNames[] = {L"off", L"on", L"mixed"};
constexpr LPCWSTR kInteractionNames[] = {L"", L" pressed", L" hot", L" disabled"};

// A hidden button window the boxes are drawn for, as a control passes itself.
class CSourceButton
{
public:
    CSourceButton()
        : m_hWnd(::CreateWindowExW(0, L"BUTTON", L"", WS_POPUP | BS_AUTOCHECKBOX, 0, 0, 10, 10, nullptr, nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr))
    {
    }
    // The destructor destroys the window, so a copy would destroy the same handle a second time.
    CSourceButton(const CSourceButton&) = delete;
    CSourceButton& operator=(const CSourceButton&) = delete;
    ~CSourceButton()
    {
        if (m_hWnd)
            ::DestroyWindow(m_hWnd);
    }
    // FromHandle may return a temporary MFC object that idle processing deletes, so fetch the
    // pointer again for each use instead of storing it. It is null when the window could not be
    // created.
    CObject* Get() const { return m_hWnd ? CWnd::FromHandle(m_hWnd) : nullptr; }

private:
    HWND m_hWnd;
};

} // namespace

void GalleryCheckRadio(CGallerySheet& sheet, CVzPaintManager& theme)
{
    const CSourceButton source;
    const SIZE size = {theme.ScaleForDpi(96, 0), theme.ScaleForDpi(22, 1)};
    HFONT font = HFONT(theme.fontNormal.GetSafeHandle());
    for (bool radio : {false, true}) {
        sheet.Heading(radio ? L"Radio buttons" : L"Check boxes");
        // The state number packs two values: the remainder by 3 is the check value and the
        // quotient is the interaction. State 7 gives 1 and 2, captioned "on hot"; 9 to 11 are the
        // disabled ones.
        for (int state = 0; state < 12; ++state) {
            // Radio buttons have no mixed value, so states 2, 5, 8 and 11 are passed over and
            // eight cells remain.
            if (radio && state % 3 == 2)
                continue;
            CString caption = CString(kCheckNames[state % 3]) + kInteractionNames[state / 3];
            const RECT cell = sheet.Cell(caption, size);
            const bool disabled = state >= 9;
            CVzPaintManager::PAINTCHECKRADIOBUTTONDATA data(source.Get(), state, false, false, cell, L"&Option",
                                                            state / 3 == 2, state / 3 == 1, !disabled, false, 8,
                                                            font, false);
            radio ? theme.PaintRadioButton(sheet.Dc(), data) : theme.PaintCheckButton(sheet.Dc(), data);
        }
        const struct
        {
            LPCWSTR name;
            int alignment;
            // These alignment numbers are not DT_ flags: 4 stands for top here, while DT_VCENTER
            // is also 4.
            bool leftText, focus;
        } layouts[] = {{L"focused", 8, false, true},
                       {L"box right", 2 | 8, true, false},
                       {L"box right focused", 2 | 8, true, true},
                       {L"centred", 1 | 8, false, false},
                       {L"top", 4, false, false},
                       {L"bottom", 16, false, false}};
        for (const auto& layout : layouts) {
            // The extra height gives the top and bottom layouts room to differ from the centred
            // ones.
            const RECT cell = sheet.Cell(layout.name, {size.cx, size.cy + theme.ScaleForDpi(10, 1)});
            CVzPaintManager::PAINTCHECKRADIOBUTTONDATA data(source.Get(), 1, layout.leftText, false, cell, L"&Option",
                                                            false, false, true, layout.focus, layout.alignment, font,
                                                            false);
            radio ? theme.PaintRadioButton(sheet.Dc(), data) : theme.PaintCheckButton(sheet.Dc(), data);
        }
    }
    sheet.Heading(L"Group boxes");
    const SIZE box = {theme.ScaleForDpi(120, 0), theme.ScaleForDpi(50, 1)};
    const struct
    {
        LPCWSTR name;
        COLORREF color;
        bool enabled;
    } groups[] = {{L"group box", COLORREF(-1), true},
                  {L"disabled", COLORREF(-1), false},
                  {L"given colour", theme.ColorByIndex(COLOR_HIGHLIGHT), true}};
    for (const auto& group : groups) {
        const RECT cell = sheet.Cell(group.name, box);
        RECT frame = cell;
        // Lowering the frame by 7, half of the caption's height of 14, makes its top line run
        // behind the middle of the caption.
        frame.top += theme.ScaleForDpi(7, 1);
        theme.PaintGroupBoxFrame(sheet.Dc(), frame, group.color, source.Get());
        RECT text = {cell.left + 8, cell.top, cell.left + theme.ScaleForDpi(70, 0), cell.top + theme.ScaleForDpi(14, 1)};
        // Clears the frame line behind the caption, so it must come after the frame and before the
        // text.
        sheet.Dc().FillSolidRect(&text, theme.ColorByIndex(COLOR_3DFACE));
        theme.PaintGroupBoxText(sheet.Dc(), L"Settings", group.color, font, DT_SINGLELINE | DT_VCENTER, group.enabled,
                                text, source.Get());
    }
}
