// CVzFormulaValue: the result of evaluating a formula node: nothing yet, a scalar held in a grid
// variant cell (whose empty marker tells an empty cell), or a range of cells.
#pragma once

#include "toolkit/grid/data/GridRangeSet.h"
#include "toolkit/grid/cells/numbers/VzGridCellVariant.h"

class CVzFormulaValue
{
public:
    enum Kind
    {
        kNone = 0,
        kScalar = 1,
        kRange = 2
    };

    // The grid cell starts with the empty marker; a formula value starts without it.
    CVzFormulaValue() { Reset(); }
    CVzFormulaValue(const CVzFormulaValue&) = delete;
    CVzFormulaValue& operator=(const CVzFormulaValue&) = delete;
    virtual ~CVzFormulaValue() { Reset(); }

    // A date becomes the same number as VT_R8, less 2.0 on 1 January 1900 (the engine's form of a pure
    // time of day). True when the value was a date.
    virtual bool DateToNumber();
    // The grid's cell order of the two values, without type conversion.
    virtual int Compare(const CVzFormulaValue& other) const;
    // Kind, cell members and value; the ranges are not copied.
    virtual void Assign(const CVzFormulaValue& other);
    virtual bool IsEmpty() const { return m_nKind == kNone; }
    virtual void Reset();

    // Converts the scalar in place; a string that is blank after trimming becomes 0 first for the
    // numeric, date, Boolean and error types. False (VT_ERROR held) on failure.
    bool ChangeType(VARTYPE vt);
    VARTYPE GetType() const { return m_cell.GetValue().vt; }
    const VARIANT& GetVariant() const { return m_cell.GetValue(); }
    // Stores a scalar of that type (kind becomes scalar, the empty marker cleared).
    void SetDouble(double dValue, VARTYPE vt = VT_R8);
    void SetLong(long nValue);
    void SetBool(bool bValue);
    void SetString(LPCTSTR pszText);
    void SetVariant(const VARIANT& value);
    double GetDouble() const;
    long GetLong() const { return GetVariant().lVal; }
    bool GetBool() const { return GetVariant().boolVal != VARIANT_FALSE; }
    CString GetString() const;

    int m_nKind = kNone;
    CVzGridCellVariant m_cell;
    GridRangeSet m_ranges;
};
