#include "lib/platform/spelling/SpellChecker.h"

#include "tests/support/Profile.h"

using namespace platform;

namespace {

struct SpellCheckerTest : testing::Test {
    test::Profile profile;
    SpellChecker checker;

    /// Each mistake as "start:word", with "+" after a repeated word.
    QString mistakes(const QString& text, int start = 0, int length = -1) const {
        QStringList found;
        for (const Misspelling& mistake : checker.check(text, start, length))
            found << QString::number(mistake.start) + ':' + mistake.word + (mistake.repeated ? "+" : "");
        return found.join(' ');
    }
};

TEST_F(SpellCheckerTest, FindsMistakesInAustralianText) {
    EXPECT_EQ(mistakes("The tenant’s grey door won't lock; 'colour' or color?"), "47:color");
    EXPECT_EQ(mistakes("HWS in rm12b, 240 240, see https://exampel.org/qq or j.smyth@exampel.org"), "");
    EXPECT_EQ(mistakes("Fix the The tap. Tap\ntap"), "8:The+");
    EXPECT_EQ(mistakes("leeking toliet brokn", 10, 5), "8:toliet");

    checker.setOptions({.ignoreUpperCase = false, .ignoreAddresses = false, .reportRepeatedWords = false});
    EXPECT_EQ(mistakes("LEEKING tap tap at@exampel"), "0:LEEKING 19:exampel");
    EXPECT_TRUE(SpellChecker().options() == checker.options());
}

TEST_F(SpellCheckerTest, CorrectionsKeepTheCaseAndYieldToTheUsersWords) {
    EXPECT_EQ(checker.autoCorrection("Teh"), "The");
    EXPECT_EQ(checker.autoCorrection("color"), "colour");
    EXPECT_EQ(checker.autoCorrection("ADN"), "");
    EXPECT_TRUE(checker.suggestions("leeking").contains("leaking"));

    checker.userDictionary().set("Gray");
    EXPECT_EQ(checker.autoCorrection("Gray"), "");
    EXPECT_EQ(checker.autoCorrection("gray"), "grey");

    checker.setOptions({.autoCorrect = false});
    EXPECT_EQ(checker.autoCorrection("teh"), "");
    EXPECT_EQ(checker.suggestions("teh").value(0), "the");
}

TEST_F(SpellCheckerTest, WhatTwoCopiesWereTaughtIsKeptButIgnoredWordsAreNot) {
    SpellChecker second;
    checker.userDictionary().set("kelbo");
    second.userDictionary().set("hws", "hot water system");
    checker.learn("Brokn", "brick");
    checker.ignoreAll("zorv");
    EXPECT_EQ(mistakes("Kelbo Zorv"), "");

    const SpellChecker nextDay;
    EXPECT_TRUE(nextDay.isCorrect("Kelbo"));
    EXPECT_FALSE(nextDay.isCorrect("zorv"));
    EXPECT_EQ(nextDay.autoCorrection("hws"), "hot water system");
    EXPECT_EQ(nextDay.suggestions("brokn").value(0), "brick");
}

TEST_F(SpellCheckerTest, WithoutADictionaryNothingIsMarked) {
    overrideDeployment("Folders/Dictionaries", profile.path("none"));
    EXPECT_FALSE(checker.available());
    EXPECT_EQ(mistakes("leeking"), "");
}

} // namespace
