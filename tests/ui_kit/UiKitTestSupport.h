#pragma once

#include "platform/KitLocale.h"

#include <gtest/gtest.h>

#include <QString>

#include <ostream>

// Failure messages show the text, not its bytes.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace brantel::test {

// Turkish with a translation map of the few captions the tests look at; other keys show as
// themselves.
class TurkishKit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KitLocale::setTranslator([](const QString &key) {
            if (key == u"debt")
                return QStringLiteral("Borç");
            if (key == u"turkish_lira")
                return QStringLiteral("Türk Lirası");
            return key;
        });
    }
    void TearDown() override { KitLocale::resetForTesting(); }
};

} // namespace brantel::test
