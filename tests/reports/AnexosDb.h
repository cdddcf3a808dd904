#pragma once
// The installation of the revenue and expense annexes' tests: the base year and
// tests/fixtures/data/anexos-receita-despesa.sql, with a transaction open on it.
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

class AnexosDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.attach(inst.yearParams());
        tr = db.startTransaction();
    }
    void TearDown() override { tr.commit(); }

    TestInstall inst{TestInstallOptions{{QStringLiteral("base-year.sql"), QStringLiteral("anexos-receita-despesa.sql")}}};
    fb::Database db;
    fb::Transaction tr;
};
