// A ?: of class values elsewhere in the awaiting expression, before or after the co_await.
#include "Probe.h"

Later<std::string> word(const char *text)
{
    return {text};
}
std::string got;

Task run(bool first)
{
    got = (first ? Probe("the first branch, long enough to allocate")
                 : Probe("the second branch, long enough to allocate"))
              .text
        + co_await word("-");
    got += co_await word("-")
        + (first ? Probe("the first branch, long enough to allocate")
                 : Probe("the second branch, long enough to allocate"))
              .text;
}

int main()
{
    run(true);
    resumeAll();
    return made == ended ? 0 : 1;
}
