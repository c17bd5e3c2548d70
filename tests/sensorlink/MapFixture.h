// Builds small memory maps for the tests the way the database builder does: variables, display
// values with expressions parsed against the map's value list, the zero-filled memory image and the
// binding, then meter bytes "read" into the image.
#pragma once

#include "sensorlink/DeviceMmAny.h"
#include "sensorlink/SensorFunctions.h"
#include "sensorlink/database/DbElementReader.h"

#include "expr/include/expr/Expression.h"
#include "expr/include/expr/FunctionList.h"

#include <memory>
#include <string>
#include <vector>

// Only the address has to be given; the defaults describe a single writable, unsigned element of
// two bytes with no shadow addresses.
struct VariableSpec
{
    int32_t address;
    BYTE elementLength = 2;
    uint16_t count = 1;
    bool writable = true;
    bool isSigned = false;
    bool scr = false;
    std::vector<int32_t> shadows = {};
};

// Call order matters: add the variables and values first, then call Finish once to build and bind
// the image, and only then use Load, Read and TakeAllWrites. The map is public, so tests can also
// work on it directly.
class MapFixture
{
public:
    MapFixture() { InitExpressionFunctions(); }

    void AddVariable(const CString& name, const VariableSpec& spec)
    {
        CVariable variable;
        variable.m_address = spec.address;
        variable.m_elementLength = spec.elementLength;
        variable.m_count = spec.count;
        variable.m_writable = spec.writable;
        variable.m_signed = spec.isSigned;
        variable.m_scr = spec.scr;
        variable.m_shadowAddresses = spec.shadows;
        map.GetVariables()[name] = variable;
    }

    // Without setText the value gets no set expression and is not marked settable. The limits are
    // wide enough to stay out of the way of ordinary test values.
    CMeasData& AddValue(const CString& name, const char* getText, const char* setText = nullptr)
    {
        CMeasData value;
        value.m_name = name;
        value.m_minimum = -1e10;
        value.m_maximum = 1e10;
        value.m_getExpression = Parse(getText);
        if (setText != nullptr) {
            value.m_setExpression = Parse(setText);
            value.m_settable = 1;
            value.m_setArguments = NamedSetArguments(setText);
        }
        // Returns the entry stored in the map, not the local copy, so a test can adjust its fields
        // afterwards. Reusing a name overwrites the earlier value.
        return map.GetDisplayValueMap()[name] = value;
    }

    // Both lists are set before parsing so that names in the text can be resolved against them.
    // The map takes ownership of the expression, so the returned pointer must not be deleted.
    Expr::Expression* Parse(const char* text)
    {
        auto expression = std::make_unique<Expr::Expression>();
        expression->SetValueList(&map.GetValueList());
        expression->SetFunctionList(&GetExpressionFunctions());
        expression->Parse(text);
        return map.AdoptExpression(std::move(expression));
    }

    // Builds the image from the variables and binds them.
    void Finish()
    {
        // Starting from an empty range lets the image cover exactly the variables added so far;
        // the zero fill comes after the last Add, when the full extent is known.
        map.GetInitialReadRange().Clear();
        for (const auto& [name, variable] : map.GetVariables())
            map.GetInitialReadRange().Add(variable.GetRange());
        map.GetInitialReadRange().ZeroFill();
        map.BindVariables();
        map.ApplyReadData(map.GetInitialReadRange());
    }

    // Bytes arriving from the meter.
    void Load(uint32_t address, const std::vector<BYTE>& bytes)
    {
        const CRange read(address, static_cast<uint32_t>(bytes.size()), bytes.data());
        // The bytes go into the image first, then only the range just read is applied, as for a
        // partial read from the meter.
        map.GetInitialReadRange().CopyDataFrom(read);
        map.ApplyReadData(read);
    }

    double Read(const CString& name)
    {
        CMeasData value;
        // A value that cannot be read gives -12345, so the test fails on a recognisable number;
        // don't use it as an expected result.
        return map.GetDisplayValue(name, value) ? value.m_value : -12345.0;
    }

    std::vector<CRange> TakeAllWrites()
    {
        // Empties the queue, so a second call returns only writes made since, in the order the map
        // hands them out.
        std::vector<CRange> writes;
        while (map.HasPendingWrites())
            writes.push_back(map.TakePendingWrite());
        return writes;
    }

    CDeviceMmAny map{L"Quorvane AB", L"K30"};
};
