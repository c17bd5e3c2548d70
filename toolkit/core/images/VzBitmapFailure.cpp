#include "toolkit/core/images/VzBitmapFailure.h"

bool ImageFailure(bool throwOnFailure)
{
    if (throwOnFailure)
        AfxThrowUserException();
    return false;
}

bool ImageFailure(CException* caught, bool throwOnFailure)
{
    // Called from the handler: the rethrow keeps the exception's own type.
    if (throwOnFailure)
        throw;
    caught->Delete();
    return false;
}
