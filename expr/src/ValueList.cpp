/*
 * Stores named doubles in insertion order, some marked constant, and hands out pointers to their
 * values. Adding and both lookups by name share one linear, case-sensitive search, which keeps
 * names unique. The constant mark is only recorded and reported here; the assignment node asks for
 * it before it takes an address.
 */
#include "expr/include/expr/ValueList.h"

#include "expr/include/expr/Exceptions.h"

namespace Expr {

namespace {
constexpr double kE = 2.718281828459045;
constexpr double kPi = 3.141592653589793;
} // namespace

struct ValueList::Entry
{
    std::string name;
    bool constant;
    double value;
};

ValueList::ValueList() = default;
ValueList::~ValueList() = default;

void ValueList::Add(const std::string& name, double value, bool constant)
{
    if (Find(name) != nullptr)
        throw AlreadyExistsException(name);
    // Each entry has its own heap block, so when the container grows, addresses handed out by
    // GetAddress stay valid.
    m_items.push_back(std::make_unique<Entry>(Entry{name, constant, value}));
}

void ValueList::AddDefaultValues()
{
    Add("E", kE, true);
    Add("PI", kPi, true);
}

double* ValueList::GetAddress(const std::string& name) const
{
    Entry* entry = Find(name);
    return entry != nullptr ? &entry->value : nullptr;
}

bool ValueList::IsConstant(const std::string& name) const
{
    const Entry* entry = Find(name);
    return entry != nullptr && entry->constant;
}

std::uint32_t ValueList::Count() const
{
    return static_cast<std::uint32_t>(m_items.size());
}

void ValueList::Item(std::uint32_t index, std::string* name, double* value) const
{
    // An index of Count() or more makes at() throw std::out_of_range.
    const Entry& entry = *m_items.at(index);
    if (name != nullptr)
        *name = entry.name;
    if (value != nullptr)
        *value = entry.value;
}

ValueList::Entry* ValueList::Find(const std::string& name) const
{
    for (const auto& entry : m_items) {
        if (entry->name == name)
            return entry.get();
    }
    return nullptr;
}

} // namespace Expr
