// CVzPropertyValueCompound: splitting a typed text into the parts.
#include "toolkit/grid/property/compound/VzPropertyValueCompound.h"

#include "toolkit/grid/cells/model/VzGridCell.h"
#include "toolkit/grid/property/model/VzPropertyListSeparator.h"

namespace {

constexpr TCHAR kDefaultTrimSet[] = _T(" \r\n\t");
// A caller's separator longer than this is cut.
constexpr int kSeparatorMax = 7;

// Null and an empty string both select the list separator. A caller's separator of nine characters
// is used by its first seven.
CString ChosenSeparator(LPCTSTR pszSeparator)
{
    if (pszSeparator && *pszSeparator)
        return CString(pszSeparator).Left(kSeparatorMax);
    return VzPropertyListSeparator();
}

// Null and empty differ here: null trims with the default set, while an empty set leaves the token
// as it is.
void TrimToken(CString& strToken, LPCTSTR pszTrimSet)
{
    if (!pszTrimSet)
        strToken.Trim(kDefaultTrimSet);
    else if (*pszTrimSet)
        strToken.Trim(pszTrimSet);
}

} // namespace

// With the separator ";" the text "10; 20" gives the token "10" and answers " 20"; the next call
// gives "20" and answers the end of the text. The answer points into the caller's text, so that
// buffer must outlive the parse.
LPCTSTR CVzPropertyValueCompound::stat_NextTextPart(LPCTSTR pszText, CString& strToken, LPCTSTR pszSeparator,
                                                    LPCTSTR pszTrimSet)
{
    strToken.Empty();
    if (!pszText)
        return pszText;
    const CString strSeparator = ChosenSeparator(pszSeparator);
    LPCTSTR pszFound = _tcsstr(pszText, strSeparator);
    if (!pszFound) {
        strToken = pszText;
        if (!strToken.IsEmpty())
            TrimToken(strToken, pszTrimSet);
        // The end of the text is answered as a pointer to the terminator, not as null, so callers
        // can test the character it points to.
        return pszText + _tcslen(pszText);
    }
    strToken = CString(pszText, static_cast<int>(pszFound - pszText));
    LPCTSTR pszAfter = pszFound + strSeparator.GetLength();
    if (strToken.IsEmpty())
        return pszAfter;
    TrimToken(strToken, pszTrimSet);
    // CString::Trim takes the separator as a set of characters, not as a whole. With the separator
    // ", " the text "a,, b" is cut to "a," and this leaves "a".
    strToken.Trim(strSeparator);
    return pszAfter;
}

LPCTSTR CVzPropertyValueCompound::ParseDefaultText(LPCTSTR pszText, bool bValidateOnly,
                                                   CVzPropertyValue** ppFailedPart, LPCTSTR pszSeparator,
                                                   LPCTSTR pszTrimSet)
{
    return ParseText(false, pszText, bValidateOnly, ppFailedPart, pszSeparator, pszTrimSet);
}

LPCTSTR CVzPropertyValueCompound::ParseValueText(LPCTSTR pszText, bool bValidateOnly,
                                                 CVzPropertyValue** ppFailedPart, LPCTSTR pszSeparator,
                                                 LPCTSTR pszTrimSet)
{
    return ParseText(true, pszText, bValidateOnly, ppFailedPart, pszSeparator, pszTrimSet);
}

LPCTSTR CVzPropertyValueCompound::ParseText(bool bValues, LPCTSTR pszText, bool bValidateOnly,
                                            CVzPropertyValue** ppFailedPart, LPCTSTR pszSeparator,
                                            LPCTSTR pszTrimSet)
{
    // Cleared before anything else, so that null afterwards means no part rejected its token, even
    // for a null text.
    if (ppFailedPart)
        *ppFailedPart = nullptr;
    if (!pszText)
        return pszText;
    const CString strSeparator = ChosenSeparator(pszSeparator);
    LPCTSTR pszRest = pszText;
    // Tokens go to the parts in order. With three parts, "1;2" leaves the third untouched; with
    // two parts, "1;2;3" answers "3" as the rest.
    for (INT_PTR i = 0; i < m_arrParts.GetSize(); ++i) {
        CVzPropertyValue* pPart = m_arrParts[i];
        if (pPart->IsKindOf(RUNTIME_CLASS(CVzPropertyValueCompound))) {
            auto* pCompound = static_cast<CVzPropertyValueCompound*>(pPart);
            CVzPropertyValue* pNestedFailed = nullptr;
            // A nested compound takes as many tokens as its parts need and hands back the rest:
            // for a compound of two parts followed by a plain part, "1;2;3" gives it 1 and 2 and
            // leaves 3. It splits by the list separator and the default trim set, whatever the
            // caller passed.
            pszRest =
                bValues
                    ? pCompound->ParseValueText(pszRest, bValidateOnly, &pNestedFailed, nullptr, nullptr)
                    : pCompound->ParseDefaultText(pszRest, bValidateOnly, &pNestedFailed, nullptr, nullptr);
            if (ppFailedPart)
                *ppFailedPart = pNestedFailed;
            // The local pointer lets a nested rejection stop the parse even when the caller did
            // not ask for the failed part.
            if (pNestedFailed)
                break;
            CVzGridCell* pCell = bValues ? pCompound->GetValueCell() : pCompound->GetDefaultCell();
            if (!pCell)
                break;
            // The nested compound shows its new parts even when it took the last of the text.
            if (!bValidateOnly)
                pCell->SetText(bValues ? pCompound->GetValueText() : pCompound->GetDefaultText(), false);
            if (!*pszRest)
                break;
            continue;
        }
        CString strToken;
        pszRest = stat_NextTextPart(pszRest, strToken, strSeparator, pszTrimSet);
        CVzGridCell* pCell = bValues ? pPart->GetValueCell() : pPart->GetDefaultCell();
        if (!pCell)
            break;
        // The cell judges the token in both modes. When applying, parts before a rejected one have
        // already been changed and are not rolled back, hence the separate validate-only pass
        // beforehand.
        if (FAILED(pCell->ParseText(strToken))) {
            if (ppFailedPart)
                *ppFailedPart = pPart;
            break;
        }
        if (!bValidateOnly)
            pCell->SetText(strToken, false);
        // Tested after the part is served, so an empty text still gives the first part an empty
        // token.
        if (!*pszRest)
            break;
    }
    return pszRest;
}
