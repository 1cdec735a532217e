#pragma once

// Whether this Windows program runs under Wine, which offers an ntdll export that Windows does
// not. The tests skip, with a reason, what Wine cannot show.
bool runningUnderWine();
