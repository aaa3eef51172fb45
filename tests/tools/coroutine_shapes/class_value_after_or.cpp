// A class temporary in the right operand of || after a co_await is made though the left
// operand was true.
#include "Probe.h"

Later<bool> yes()
{
    return {true};
}
bool ok = false;

Task run()
{
    ok = co_await yes() || Probe("never made: the left operand is true").ok();
}

int main()
{
    run();
    resumeAll();
    return ok && made == 0 ? 0 : 1;
}
