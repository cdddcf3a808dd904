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

#include "platform/dataset/Field.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace datapacket {

struct Packet {
    FieldDefs fields;
    QList<QList<fb::Value>> rows;  // one value per field, in the fields' order
};

// Reads a file, its name matched without regard to case.
Packet read(const QString& path);
// Reads the bytes of a file; `name` goes into the messages.
Packet parse(const QByteArray& bytes, const QString& name);

QByteArray write(const Packet& packet);
// Writes the whole file or nothing (wholefile::write; an existing file whose name differs
// only in case is the one replaced).
void save(const QString& path, const Packet& packet);

// Whether the bytes begin as the platform's binary data packets do.
bool isBinaryPacket(const QByteArray& bytes);

}  // namespace datapacket
