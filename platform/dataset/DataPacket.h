#pragma once
// The client dataset's XML data-packet files, shared with the Windows programs of the
// accounting suite (court code lists, the error log, report line files):
//
//   <?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA><FIELDS>
//   <FIELD attrname="CODIGO" fieldtype="string" WIDTH="10"/>...</FIELDS><PARAMS/></METADATA>
//   <ROWDATA><ROW CODIGO="01" DESCRICAO="Servi&#231;os"/>...</ROWDATA></DATAPACKET>
//
// Written files hold only ASCII: every other character is a numeric character reference,
// so a reader that takes the bytes as UTF-8 and one that takes them as Windows-1252 read
// the same text. Files are read in UTF-8, UTF-16 (with its mark) or Windows-1252/ISO-8859-1,
// as declared; an undeclared file that is not valid UTF-8 is read as Windows-1252.
//
// Field types: string (WIDTH; SUBTYPE="FixedChar"), string.uni, i1/i2/i4/i8 and unsigned,
// fixed and fixedFMT (DECIMALS, WIDTH), r8 (SUBTYPE="Money"), date (yyyymmdd), time,
// dateTime and SQLdateTime (yyyymmddThh:mm:ssmmm), boolean (TRUE/FALSE), bin.hex with
// SUBTYPE "Text"/"WideText" (memo) or other (kept as the file wrote it).
//
// A binary data packet, a file that is not XML, a truncated or broken file: DataSetError
// (kind File) with a message in Portuguese; the file is not touched.
//
// A reader names the columns it reads and the type each must take (Expected): a file without
// one of them, or with a value one of them cannot take (text where a number is due, a number
// beyond the type's range, a date that does not exist), is refused the same way, the message
// naming the file, the column and the row. Rows are counted as the ROW elements of ROWDATA,
// from 1, so the row named is the one an editor finds.
//
//   const datapacket::Expected linhas{QStringLiteral("da tabela de linhas da RCL"), lc101::camposLinhas()};
//   const datapacket::Packet p = datapacket::read(arquivo, linhas);
//
// What each type takes: text and memo, anything; integers, a whole number within the type
// (SmallInt 16 bits, Integer 32, LargeInt 64); Decimal(precision, scale), a number within
// `precision` digits (when up to 18) that a 64-bit amount holds at `scale`; Float, a finite
// number a 64-bit amount holds, and, when marked money, one that holds at two places; Date,
// Time, Timestamp and Boolean, a value of their kind. An empty cell is taken by every column.

#include "platform/dataset/Field.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace datapacket {

struct Packet {
    FieldDefs fields;
    QList<QList<fb::Value>> rows;  // one value per field, in the fields' order
};

// What a reader takes from a file.
struct Expected {
    // What the file is, as the message of a missing column ends: "falta a coluna PROCESSO"
    // + " " + "da tabela de processos licitatórios". Empty: the message ends at the column.
    QString what;
    // The columns read (found by name without regard to case), with the type each value must
    // take. The file's own fields and types are what the packet holds.
    FieldDefs columns;
};

// Reads a file, its name matched without regard to case.
Packet read(const QString& path, const Expected& expected = {});
// Reads the bytes of a file; `name` goes into the messages.
Packet parse(const QByteArray& bytes, const QString& name, const Expected& expected = {});
// Whether a column of that type takes the value.
bool takes(const FieldDef& column, const fb::Value& value);

QByteArray write(const Packet& packet);
// Writes the whole file or nothing (wholefile::write; an existing file whose name differs
// only in case is the one replaced).
void save(const QString& path, const Packet& packet);

// Whether the bytes begin as the platform's binary data packets do.
bool isBinaryPacket(const QByteArray& bytes);

}  // namespace datapacket
