// The statement that counts a SELECT's rows leaves out the statement's own ORDER BY, and only
// that one: an ORDER BY inside a derived table, whose sorted rows are joined afterwards, stays.
#include "platform/db/SqlText.h"

#include <gtest/gtest.h>

TEST(ContagemDeLinhas, OnlyTheStatementsOwnOrderIsLeftOut)
{
    const struct {
        const char* select;
        const char* contagem;
    } casos[] = {
        {"SELECT A FROM T", "SELECT COUNT(*) FROM (SELECT A FROM T)"},
        {"SELECT A FROM T ORDER BY A", "SELECT COUNT(*) FROM (SELECT A FROM T)"},
        {"SELECT A FROM T ORDER BY COALESCE(A, B), C", "SELECT COUNT(*) FROM (SELECT A FROM T)"},
        {"SELECT S.A FROM (SELECT A FROM T ORDER BY A) S LEFT JOIN U ON U.A = S.A",
         "SELECT COUNT(*) FROM (SELECT S.A FROM (SELECT A FROM T ORDER BY A) S LEFT JOIN U ON U.A = S.A)"},
        {"SELECT S.A FROM (SELECT A FROM T ORDER BY A) S ORDER BY S.A",
         "SELECT COUNT(*) FROM (SELECT S.A FROM (SELECT A FROM T ORDER BY A) S)"},
    };
    for (const auto& c : casos) EXPECT_EQ(fb::countOf(QString::fromLatin1(c.select)), QString::fromLatin1(c.contagem)) << c.select;
}
