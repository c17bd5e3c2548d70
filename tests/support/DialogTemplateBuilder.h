// Builds dialog templates in memory (DLGTEMPLATE with DWORD-aligned items) for tests of dialogs
// that have no resource.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace WindowTest {

class CDialogTemplateBuilder
{
public:
    // Predefined control classes of a template item.
    enum ControlClass : WORD
    {
        kButton = 0x0080,
        kEdit = 0x0081,
        kStatic = 0x0082,
        kListBox = 0x0083,
        kScrollBar = 0x0084,
        kComboBox = 0x0085
    };

    // A dialog in dialog units; with a face the template carries DS_SETFONT and that font.
    CDialogTemplateBuilder(DWORD dwStyle, short x, short y, short cx, short cy, const std::wstring& title,
                           const std::wstring& fontFace = L"", WORD wFontSize = 8);
    CDialogTemplateBuilder& AddItem(ControlClass controlClass, WORD wID, DWORD dwStyle, short x, short y,
                                    short cx, short cy, const std::wstring& text = L"");
    // An item whose class is given by name (a window class, or a class id in braces).
    CDialogTemplateBuilder& AddNamedItem(const std::wstring& className, WORD wID, DWORD dwStyle, short x,
                                         short y, short cx, short cy, const std::wstring& text = L"");
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

private:
    void AppendItemHeader(WORD wID, DWORD dwStyle, short x, short y, short cx, short cy);
    void AppendItemEnd(const std::wstring& text);
    void AppendString(const std::wstring& text);
    void AppendDword(DWORD dw);
    void AlignToDword();
    std::vector<WORD> m_words;
};

} // namespace WindowTest
