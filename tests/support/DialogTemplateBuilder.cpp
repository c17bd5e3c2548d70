// In-memory dialog templates.
#include "tests/support/DialogTemplateBuilder.h"

namespace WindowTest {

// Writes the header in the order DLGTEMPLATE fixes. The item count stays at word 4, after two
// DWORDs of styles, where AppendItemEnd raises it.
CDialogTemplateBuilder::CDialogTemplateBuilder(DWORD dwStyle, short x, short y, short cx, short cy,
                                               const std::wstring& title, const std::wstring& fontFace,
                                               WORD wFontSize)
{
    // The flag announces the size and face written after the title; without it a reader would take
    // those words for the first item.
    if (!fontFace.empty())
        dwStyle |= DS_SETFONT;
    AppendDword(dwStyle);
    AppendDword(0);       // extended style
    m_words.push_back(0); // item count, raised by AddItem
    m_words.push_back(WORD(x));
    m_words.push_back(WORD(y));
    m_words.push_back(WORD(cx));
    m_words.push_back(WORD(cy));
    m_words.push_back(0); // no menu
    m_words.push_back(0); // the dialog class
    AppendString(title);
    if (!fontFace.empty()) {
        m_words.push_back(wFontSize);
        AppendString(fontFace);
    }
}

CDialogTemplateBuilder& CDialogTemplateBuilder::AddItem(ControlClass controlClass, WORD wID, DWORD dwStyle,
                                                        short x, short y, short cx, short cy,
                                                        const std::wstring& text)
{
    AppendItemHeader(wID, dwStyle, x, y, cx, cy);
    // 0xFFFF says that a predefined class number follows instead of a class name.
    m_words.push_back(0xFFFF);
    m_words.push_back(controlClass);
    AppendItemEnd(text);
    return *this;
}

// Differs from AddItem in the class field alone, a zero-terminated string here.
CDialogTemplateBuilder& CDialogTemplateBuilder::AddNamedItem(const std::wstring& className, WORD wID,
                                                             DWORD dwStyle, short x, short y, short cx,
                                                             short cy, const std::wstring& text)
{
    AppendItemHeader(wID, dwStyle, x, y, cx, cy);
    AppendString(className);
    AppendItemEnd(text);
    return *this;
}

void CDialogTemplateBuilder::AppendItemHeader(WORD wID, DWORD dwStyle, short x, short y, short cx, short cy)
{
    // Strings can leave an odd number of words, and each item must start on a DWORD boundary.
    AlignToDword();
    AppendDword(dwStyle | WS_CHILD | WS_VISIBLE);
    AppendDword(0);
    m_words.push_back(WORD(x));
    m_words.push_back(WORD(y));
    m_words.push_back(WORD(cx));
    m_words.push_back(WORD(cy));
    m_words.push_back(wID);
}

// Completes what AppendItemHeader began, once the class has been written. Counting here keeps cdit
// equal to the items appended.
void CDialogTemplateBuilder::AppendItemEnd(const std::wstring& text)
{
    AppendString(text);
    m_words.push_back(0); // no creation data
    m_words[4]++;         // cdit
}

// An empty text still adds its terminator, which marks the field as present but empty.
void CDialogTemplateBuilder::AppendString(const std::wstring& text)
{
    for (wchar_t ch : text)
        m_words.push_back(WORD(ch));
    m_words.push_back(0);
}

// Low word first, the little-endian layout of a DWORD in memory.
void CDialogTemplateBuilder::AppendDword(DWORD dw)
{
    m_words.push_back(LOWORD(dw));
    m_words.push_back(HIWORD(dw));
}

void CDialogTemplateBuilder::AlignToDword()
{
    // Two words make a DWORD: 13 words are padded to 14, while 14 stay.
    if (m_words.size() % 2 != 0)
        m_words.push_back(0);
}

} // namespace WindowTest
