// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The build lists the cases in whatever locale it runs in, which need not be installed;
    // only the runs of the cases depend on it.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    // Run in the user's locale, as the program does once its Qt application object exists.
    if (!std::setlocale(LC_ALL, "")) {
        std::cerr << "the locale of the environment is not available\n";
        return 1;
    }
    // A run meant for a decimal-comma locale must really have one, or it proves nothing.
    if (std::getenv("PRAXEL_EXPECT_DECIMAL_COMMA")
        && std::strcmp(std::localeconv()->decimal_point, ",") != 0) {
        std::cerr << "expected a locale with a decimal comma\n";
        return 1;
    }
    return RUN_ALL_TESTS();
}
