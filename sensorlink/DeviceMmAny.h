// CDeviceMmAny: the link's model of one connected meter. It holds the memory variables by name,
// the memory image (the initial-read range, which carries the bytes), the poll and write-protect
// ranges, the display values with their get and set expressions, and the expression value list in
// which variables and expressions meet. Reading a display value evaluates its get expression over
// the variables' current integers; writing one evaluates its set expression and turns every changed
// writable variable into a queued write range.
//
// The database builder creates and fills it, the connection worker keeps it up to date, and the
// link operations read and write it; every caller holds the link lock.
#pragma once

#include "sensorlink/MeasData.h"
#include "sensorlink/Range.h"
#include "sensorlink/Variable.h"
#include "sensorlink/WriteRefusal.h"

#include "expr/include/expr/Expression.h"
#include "expr/include/expr/ValueList.h"

#include "framework/include/afx.h"

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CDeviceMmAny
{
public:
    // A set expression may move a variable by this much without causing a write: it absorbs the
    // rounding of values read back from the meter.
    static constexpr double kWriteTolerance = 0.4;
    // SCR values written before and after a write into a variable with the scr flag.
    static constexpr int32_t kScrOpen = 1;
    static constexpr int32_t kScrClose = 2;

    // The value list starts with E, PI, the variables x, y and z, and the constant noVal; a
    // non-empty vendor name or product code becomes the text variable "VendorName" or "ProductCode".
    CDeviceMmAny(const CString& vendorName, const CString& productCode);
    virtual ~CDeviceMmAny();
    CDeviceMmAny(const CDeviceMmAny&) = delete;
    CDeviceMmAny& operator=(const CDeviceMmAny&) = delete;

    // ---- Display values ----
    // True and an evaluated copy; false and a cleared record for an unknown name.
    bool GetDisplayValue(const CString& name, CMeasData& value);
    // Every value with the display flag, in name order, as evaluated copies.
    void GetDisplayValues(std::vector<CMeasData>& values);
    // Every value whose prop equals the text exactly, in name order; none for an empty text.
    void GetDisplayValuesByProp(std::vector<CMeasData>& values, const CString& prop);
    // Writes a display value through its set expression (see the .cpp); false when CheckValue refuses
    // the write or the set expression failed. Nothing is queued then.
    bool SetValue(const CString& name, double x, double y, double z);
    // Whether SetValue would take the write, without writing: the value must be settable, every
    // argument its set expression names must lie within its limits, and every variable it changes
    // must hold the new integer.
    CWriteRefusal CheckValue(const CString& name, double x, double y, double z);

    // ---- Variables ----
    bool HasVariable(const CString& name) const;
    bool IsIntegerVariable(const CString& name) const;
    // For a scalar integer: true and its writable flag; otherwise false and false.
    bool GetVariableWritable(const CString& name, bool& writable) const;
    int32_t GetVariableInt(const CString& name) const;
    std::vector<BYTE> GetVariableBytes(const CString& name) const;
    CString GetVariableText(const CString& name) const;
    CRange GetVariableRange(const CString& name) const;
    // The bound array variable whose value-list entry lives at the address; null otherwise.
    CVariable* FindArrayVariable(const double* valueAddress);
    // Queues the integer when CheckVariableInt takes it.
    bool WriteVariableInt(const CString& name, int32_t value);
    // A writable scalar takes an integer that fits its element as signed or as unsigned: a raw
    // write sets the bit pattern.
    CWriteRefusal CheckVariableInt(const CString& name, int32_t value) const;

    // ---- Writes and reads ----
    // Applies a write to the image and the variables at once and queues it, bracketed by SCR writes
    // when scr is set and the map has an "SCR" variable. An empty range is ignored. The write is
    // remembered under the name of the value or variable that caused it until the meter took it
    // (ForgetWritesMade) or it was dropped (DropWrites).
    void QueueWrite(const CRange& write, bool scr, const CString& name = CString());
    // The oldest pending write, removed, with the id of the write it belongs to; an empty range when
    // none.
    CRange TakePendingWrite(uint32_t* writeId = nullptr);
    bool HasPendingWrites() const { return !m_pendingWrites.empty(); }
    // Every write handed on from here has reached the meter: only the pending ones are remembered.
    void ForgetWritesMade();
    // The writes with the ids, and every one still pending, will never reach the meter: the image and
    // the variables get back what they held before each, newest first, and the pending writes go.
    // Answers the names of the dropped writes in the order they were made, each once.
    std::vector<CString> DropWrites(const std::vector<uint32_t>& writeIds);
    // Refreshes the variables the changed blocks touch from the image.
    void ApplyReadData(const CRange& changed);
    // The blocks of every writable RAM variable outside the write-protect range.
    CRange GetWritableRamRange() const;

    // ---- Building (the database builder) ----
    // Marks the scalar and array variables named in the value list as bound and records the arrays.
    void BindVariables();
    // Takes over an expression parsed against GetValueList(); it lives as long as the map.
    Expr::Expression* AdoptExpression(std::unique_ptr<Expr::Expression> expression);
    // Evaluates an expression of this map, so that its array functions reach this map's arrays.
    double Evaluate(Expr::Expression& expression);

    std::map<CString, CVariable>& GetVariables() { return m_variables; }
    std::map<CString, CMeasData>& GetDisplayValueMap() { return m_displayValues; }
    Expr::ValueList& GetValueList() { return m_valueList; }
    // The memory image: every variable's block, carrying the bytes last read or written.
    CRange& GetInitialReadRange() { return m_initialReadRange; }
    CRange& GetPollRange() { return m_pollRange; }
    CRange& GetWriteProtectRange() { return m_writeProtectRange; }

    // The map whose expression the calling thread is evaluating; null outside an evaluation.
    static CDeviceMmAny* GetEvaluatingMap();

protected:
    std::map<CString, CVariable> m_variables;
    CRange m_initialReadRange;
    CRange m_pollRange;
    CRange m_writeProtectRange;
    std::map<CString, CMeasData> m_displayValues;
    Expr::ValueList m_valueList;
    std::list<std::unique_ptr<Expr::Expression>> m_expressions;
    std::vector<std::string> m_arrayNames;
    // A write queued for the meter: one of the ranges a write was queued as.
    struct CPendingWrite
    {
        CRange range;
        uint32_t writeId;
    };
    // A write applied to the image that the meter has not yet taken, with what it overwrote.
    struct CUnconfirmedWrite
    {
        uint32_t writeId;
        CString name;
        CRange before;
    };
    std::list<CPendingWrite> m_pendingWrites;
    std::vector<CUnconfirmedWrite> m_unconfirmedWrites;
    uint32_t m_lastWriteId = 0;

private:
    class CEvaluationScope;

    const CVariable* FindVariable(const CString& name) const;
    double* ValueEntry(const CString& name) const;
    // Checks the arguments and evaluates the set expression, collecting the writes it caused; the
    // variables keep what the expression assigned until ResetVariablesToImage.
    CWriteRefusal PrepareWrite(const CString& name, double x, double y, double z, CRange& write, bool& scr);
    // Collects the writes a set expression caused into write; scr is set when a variable with the
    // scr flag is among them. A variable that cannot hold its new integer refuses the whole write.
    CWriteRefusal CollectChangedVariables(CRange& write, bool& scr) const;
    // Puts the arguments into x, y and z; false when the value list lacks one.
    bool StoreArguments(const double (&arguments)[3]);
    bool EvaluateSet(const CMeasData& value);
    // Restates a register's refusal as the field's: the argument, and its range that fits.
    void DescribeInFieldTerms(const CMeasData& value, const double (&arguments)[3], CWriteRefusal& refusal);
    // Cuts lowest and highest to the range of one argument that the registers the set expression
    // moves with it can hold; false, leaving them, where no register follows the argument.
    bool CutToHeldRange(const CMeasData& value, const double (&arguments)[3], int argument, double probe,
                        const CString& only, double& lowest, double& highest);
    // Gives the bound variables' value-list entries and arrays the values of the memory image,
    // undoing what a set expression assigned but did not write.
    void ResetVariablesToImage();
};
