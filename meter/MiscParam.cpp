/*
 * Puts a parameter's single text into the field its type uses and sets the matching count or flag;
 * the other text fields stay empty.
 */
#include "meter/MiscParam.h"

MiscParam::MiscParam(int32_t number, const CString& description, const CString& text, int32_t type,
                     const CString& details)
    : m_description(description), m_number(number), m_details(details)
{
    switch (type) {
    case kTypeChoiceOfTwo:
    case kTypeChoiceOfThree:
        m_choiceText = text;
        m_choiceCount = type == kTypeChoiceOfTwo ? 2 : 3;
        break;
    case kTypeInteger:
        m_integerText = text;
        m_isInteger = 1;
        break;
    case kTypeReal:
        m_realText = text;
        m_isReal = 1;
        break;
    default:
        // Overwrites the argument so that the shared assignment below stores 0: type 7 ends as
        // kTypeNone.
        type = kTypeNone;
        break;
    }
    m_type = type;
}
