#pragma once
// The installation of the annexes' tests: the base year and a data set of
// tests/fixtures/data (anexos-receita-despesa.sql unless told), with a transaction open on it.
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

class AnexosDb : public ::testing::Test {
protected:
    explicit AnexosDb(const QString& dados = QStringLiteral("anexos-receita-despesa.sql"))
        : inst{TestInstallOptions{{QStringLiteral("base-year.sql"), dados}}}
    {
    }
    void SetUp() override
    {
        db.attach(inst.yearParams());
        tr = db.startTransaction();
    }
    void TearDown() override { tr.commit(); }

    TestInstall inst;
    fb::Database db;
    fb::Transaction tr;
};
