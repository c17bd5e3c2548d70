// CTypedPtrMap: a type-safe face over the pointer and string maps (CMapPtrToPtr, CMapPtrToWord,
// CMapStringToPtr, CMapStringToOb, ...), so callers use their own key and value types.
#pragma once

// Forwards to the base map with casts between the caller's types and the stored ones. Lookup and
// GetNextAssoc convert copies, whereas operator[] reinterprets the stored value in place and so
// demands more of VALUE.
template <class BASE_CLASS, class KEY, class VALUE> class CTypedPtrMap : public BASE_CLASS
{
public:
    using typename BASE_CLASS::BASE_ARG_KEY;
    using typename BASE_CLASS::BASE_ARG_VALUE;
    using typename BASE_CLASS::BASE_KEY;
    using typename BASE_CLASS::BASE_VALUE;

    explicit CTypedPtrMap(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    BOOL Lookup(BASE_ARG_KEY key, VALUE& rValue) const
    {
        BASE_VALUE value;
        // On a miss rValue keeps what the caller had in it, so test the result before using it.
        if (!BASE_CLASS::Lookup(key, value))
            return FALSE;
        rValue = (VALUE)value;
        return TRUE;
    }
    // VALUE must match BASE_VALUE in size: over a map of 2-byte WORD values, a 4-byte VALUE would
    // reach two bytes beyond the stored one.
    VALUE& operator[](BASE_ARG_KEY key) { return reinterpret_cast<VALUE&>(BASE_CLASS::operator[](key)); }
    void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt((BASE_ARG_KEY)key, (BASE_ARG_VALUE)newValue); }
    BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey((BASE_ARG_KEY)key); }

    void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const
    {
        // The base fills variables of its own types, which KEY& and VALUE& need not match, hence
        // the locals and the casts.
        BASE_KEY key;
        BASE_VALUE value;
        BASE_CLASS::GetNextAssoc(rPosition, key, value);
        rKey = (KEY)key;
        rValue = (VALUE)value;
    }
};
