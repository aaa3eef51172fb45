// A class temporary in the right operand of `and` after a co_await is made though the left
// operand was false.
#include "Probe.h"

Later<bool> no()
{
    return {false};
}
bool ok = true;

Task run()
{
    ok = co_await no() and Probe("never made: the left operand is false").ok();
}

int main()
{
    run();
    resumeAll();
    return !ok && made == 0 ? 0 : 1;
}
