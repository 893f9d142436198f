// File dialogs list each type once, with the patterns that select its files.
#include "ui/kit/NameFilter.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(FileDialogFilter, TranslatedPatternTextGivesWayToTheRealPatterns)
{
    struct Case {
        const char *description;
        const char *patterns;
        const char *filter;
    };
    const Case cases[] = {
        {"Batch files (*.BAT)", "*.bat", "Batch files (*.bat)"},
        {"Batchdateien (*.BAT)", "*.bat", "Batchdateien (*.bat)"},
        {"3GP video files (*.3GP, *.3G2, *.3GPP, *.3GP2)", "*.3gp *.3g2", "3GP video files (*.3gp *.3g2)"},
        {"Log file", "*.log", "Log file (*.log)"},
        {"  Ini files (*.INI)  ", "*.ini", "Ini files (*.ini)"},
        {"(*.lst)", "*.lst", "(*.lst) (*.lst)"},   // nothing but a pattern: kept as the description
    };
    for (const Case &c : cases)
        EXPECT_EQ(DialogNameFilter(QString::fromUtf8(c.description), QString::fromUtf8(c.patterns)),
                  QString::fromUtf8(c.filter));
}
