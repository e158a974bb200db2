#pragma once
// The built-in defaults table of the settings store.

namespace KTV
{

// One built-in item: key ("*Section*Name", "*Name" or "Section*Name") and value, kept
// exactly as written (blanks included). Constant-initialised, so it exists before any
// dynamic initialisation runs.
struct StyleDefault
{
    const char* key;
    const char* value;
};

// The table in its fixed order, ended by a row whose key is empty. Secrets (passwords,
// client secrets, the data-file cipher key) are not built in: they come from the
// installation's protected defaults file.
extern const StyleDefault defaultSettings[];

} // namespace KTV
