#pragma once

// Whether this process runs under AddressSanitizer or ThreadSanitizer, whose shadow memory and
// quarantine make memory and time figures meaningless. Asked of the loaded runtime, not the
// compiler: the suites' own code is compiled alike with and without AddressSanitizer.
bool RunsUnderSanitizer();
