// The same operators over scalars, enums and a pointer: GCC 12 gets these right. The check
// refuses them too, as a scan cannot tell a class value from a scalar.
#include "Probe.h"

Later<int> echo(int value)
{
    return {value};
}
Later<bool> yes()
{
    return {true};
}
enum class Kind { A, B };
int calls = 0;
bool counted()
{
    ++calls;
    return true;
}
int got = 0;
bool ok = false;
Kind kind = Kind::B;
const int *alive = &got;

Task run(bool first)
{
    got = co_await echo(first ? 1 : 2);
    ok = co_await yes() || counted();
    kind = co_await yes() ? Kind::A : Kind::B;
    ok = !co_await yes() || !alive ? false : ok;
}

int main()
{
    run(true);
    resumeAll();
    return got == 1 && ok && calls == 0 && kind == Kind::A ? 0 : 1;
}
