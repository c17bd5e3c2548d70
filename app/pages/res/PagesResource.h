// Resource ids of the function pages and their dialogs.
#pragma once
