-- The tables of a Kalvero database. SQL Server runs this file as it is, and the embedded database is created from it.
-- docs/glossary.md has the Polish words.

-- Mail, stored by the rules CRM and QVO. Whatever a sender writes has room, so that no mail is refused for good.

CREATE TABLE CrmMsg (
    Id INT IDENTITY PRIMARY KEY,
    mFrom NVARCHAR(MAX),
    mTo NVARCHAR(MAX),
    mSubject NVARCHAR(MAX),
    mBody NVARCHAR(MAX), -- the first 3000 characters
    -- The three texts in pieces of 4000 characters.
    mBHtml1 NVARCHAR(MAX), mBHtml2 NVARCHAR(MAX), mBHtml3 NVARCHAR(MAX), mBHtml4 NVARCHAR(MAX), mBHtml5 NVARCHAR(MAX),
    mBHtml6 NVARCHAR(MAX), mBHtml7 NVARCHAR(MAX), mBHtml8 NVARCHAR(MAX), mBHtml9 NVARCHAR(MAX), mBHtml10 NVARCHAR(MAX),
    mBRtf1 NVARCHAR(MAX), mBRtf2 NVARCHAR(MAX), mBRtf3 NVARCHAR(MAX), mBRtf4 NVARCHAR(MAX), mBRtf5 NVARCHAR(MAX),
    mBRtf6 NVARCHAR(MAX), mBRtf7 NVARCHAR(MAX), mBRtf8 NVARCHAR(MAX), mBRtf9 NVARCHAR(MAX), mBRtf10 NVARCHAR(MAX),
    mBody1 NVARCHAR(MAX), mBody2 NVARCHAR(MAX), mBody3 NVARCHAR(MAX), mBody4 NVARCHAR(MAX), mBody5 NVARCHAR(MAX),
    mBody6 NVARCHAR(MAX), mBody7 NVARCHAR(MAX), mBody8 NVARCHAR(MAX), mBody9 NVARCHAR(MAX), mBody10 NVARCHAR(MAX),
    mAttach NVARCHAR(MAX) -- the names of the attachments
);

CREATE TABLE CrmMail (
    Id INT NOT NULL PRIMARY KEY,
    Data DATE,
    Czas NVARCHAR(8),
    [From] NVARCHAR(MAX),
    [To] NVARCHAR(MAX),
    Cc NVARCHAR(MAX),
    Bcc NVARCHAR(MAX),
    Tytul NVARCHAR(MAX),
    Tresc NVARCHAR(MAX),
    Html NVARCHAR(MAX),
    Body VARBINARY(MAX), -- a record of all parts, each in its own charset
    [Attach] BIT,
    Uid NVARCHAR(850) -- the Message-ID; no index takes a longer one
);
CREATE INDEX CrmMail_Uid ON CrmMail (Uid);

CREATE TABLE CrmZal (
    Id INT NOT NULL REFERENCES CrmMail (Id),
    Lp INT NOT NULL,
    Nazwa NVARCHAR(MAX),
    lLink BIT, -- the content is in the file Link, and Body is that file's name
    Body VARBINARY(MAX),
    Link NVARCHAR(MAX),
    PRIMARY KEY (Id, Lp)
);

-- Printing

CREATE TABLE Printer (
    Nazwa NVARCHAR(100) NOT NULL PRIMARY KEY
);

-- The labels of the print server, each in its printer's own language.
CREATE TABLE Etykiety (
    Id INT IDENTITY PRIMARY KEY,
    Tresc NVARCHAR(MAX) NOT NULL,
    Wydrukowano BIT NOT NULL DEFAULT 0
);
CREATE INDEX Etykiety_Wydrukowano ON Etykiety (Wydrukowano, Id);

-- Who may log in to an embedded database. SQL Server has logins of its own, and leaves this empty.

CREATE TABLE Uzytkownicy (
    [User] NVARCHAR(50) NOT NULL PRIMARY KEY,
    Haslo NVARCHAR(128) NOT NULL -- the Argon2id hash of the password
);

-- Warehouses and items

CREATE TABLE Magazyn (
    Kod NVARCHAR(10) NOT NULL PRIMARY KEY,
    Nazwa NVARCHAR(100)
);

-- A user sees a warehouse (Obiekt 'MAGAZYN') when the second character of Prawa is 1.
CREATE TABLE Uprawn (
    [User] NVARCHAR(50) NOT NULL,
    Obiekt NVARCHAR(20) NOT NULL,
    Kod NVARCHAR(20) NOT NULL,
    Prawa NVARCHAR(20),
    PRIMARY KEY ([User], Obiekt, Kod)
);

-- The codes of Towary: Rodzaj 'P8' for TypTow, '91' for GrupaT, 'P6' for KrajWg, '94' for Firma.
CREATE TABLE KodyZus (
    Rodzaj NVARCHAR(2) NOT NULL,
    Kod NVARCHAR(10) NOT NULL,
    Opis NVARCHAR(100),
    PRIMARY KEY (Rodzaj, Kod)
);

-- Items. A code that begins with 74 is an excise stamp, with 76 a bottle, with 80S cullet.
CREATE TABLE Towary (
    Kod NVARCHAR(30) NOT NULL PRIMARY KEY,
    Nazwa NVARCHAR(200),
    TypTow NVARCHAR(10),
    GrupaT NVARCHAR(10),
    KrajWg NVARCHAR(10),
    Firma NVARCHAR(10),
    JmDef NVARCHAR(10), -- the default unit
    MgPar BIT -- stocked by batches
);

-- The units of an item. For a bottle's default unit, Mn is its weight factor.
CREATE TABLE TowarJm (
    Indeks NVARCHAR(30) NOT NULL,
    Kod NVARCHAR(10) NOT NULL,
    Mn DECIMAL(18, 4),
    PRIMARY KEY (Indeks, Kod)
);

CREATE TABLE StanyMag (
    [Index] NVARCHAR(30) NOT NULL,
    Mag NVARCHAR(10) NOT NULL,
    Ilosc DECIMAL(18, 4) NOT NULL DEFAULT 0,
    PRIMARY KEY ([Index], Mag)
);

-- The headers of warehouse documents.
CREATE TABLE DokHead (
    IdDok INT NOT NULL PRIMARY KEY,
    Typ NVARCHAR(2) NOT NULL, -- RW, PW, ZM or ZD
    Rok INT NOT NULL,
    Numer INT NOT NULL,
    Data DATE NOT NULL,
    [User] NVARCHAR(50),
    UNIQUE (Typ, Rok, Numer)
);

-- Their lines. A line that issues a demand or a settlement row keeps its Lp, and one that receives a report its IdRap.
CREATE TABLE DokPoz (
    IdDok INT NOT NULL REFERENCES DokHead (IdDok),
    Lp INT NOT NULL,
    Indeks NVARCHAR(30) NOT NULL,
    Magazyn NVARCHAR(10) NOT NULL,
    Ilosc DECIMAL(18, 4) NOT NULL,
    Cena DECIMAL(18, 4),
    NrZlec NVARCHAR(30),
    IdZlec INT,
    Partia NVARCHAR(30),
    IdPart INT,
    IdRap INT,
    LpZap INT,
    PRIMARY KEY (IdDok, Lp)
);
CREATE INDEX DokPoz_NrZlec ON DokPoz (NrZlec, Indeks);

-- Production. The monitors ask which fields a list has, and name some columns without their table. So PrdAlert must
-- get no DataR, PrdRozl no DataP or IloscRw, and only those two an IdMagaz.

-- Classes of orders. Their name is the KlasC of other tables.
CREATE TABLE PrdKlas (
    IdKlas INT NOT NULL PRIMARY KEY,
    Nazwa NVARCHAR(50) NOT NULL UNIQUE,
    Magazyn NVARCHAR(10)
);

-- Orders. A date or time that ends in P is the planned one.
CREATE TABLE PrdZlec (
    IdZlec INT NOT NULL PRIMARY KEY,
    NrZlec NVARCHAR(30) NOT NULL UNIQUE,
    KodZlec NVARCHAR(20),
    Indeks NVARCHAR(30),
    Nazwa NVARCHAR(200),
    KlasC NVARCHAR(50),
    Status INT NOT NULL DEFAULT 0, -- 10 in production, 50 to be settled
    ZlStatus NVARCHAR(30),
    TypZl NVARCHAR(20),
    TypDok NVARCHAR(20),
    Rok NVARCHAR(4),
    Magazyn NVARCHAR(10),
    Partia NVARCHAR(30),
    Il_Prod DECIMAL(18, 4),
    DataWpr DATE, -- entered
    DataRoz DATE, DataRozP DATE, CzasRoz NVARCHAR(8), CzasRozP NVARCHAR(8), -- begun
    DataZak DATE, DataZakP DATE, CzasZak NVARCHAR(8), CzasZakP NVARCHAR(8), -- ended
    DataWyp DATE, -- produced
    DataW DATE -- best before
);

-- The material cost of an order, as it was last recosted.
CREATE TABLE PrdKalk (
    IdZlec INT NOT NULL PRIMARY KEY,
    KosztMat DECIMAL(18, 2) NOT NULL
);

-- What an order is made of. Typ 'S' is a raw material.
CREATE TABLE PrdSpZl (
    IdZlec INT NOT NULL,
    Lp INT NOT NULL,
    Indeks NVARCHAR(30) NOT NULL,
    Typ NVARCHAR(1),
    Ilosc DECIMAL(18, 4),
    PRIMARY KEY (IdZlec, Lp)
);

-- Material demands. One is open while DokRw is NULL or 0.
CREATE TABLE PrdAlert (
    Lp INT NOT NULL PRIMARY KEY,
    IdZlec INT,
    NrZlec NVARCHAR(30) NOT NULL,
    DataP DATE,
    Indeks NVARCHAR(30) NOT NULL,
    Nazwa NVARCHAR(200),
    IdMagaz NVARCHAR(10),
    Ilosc DECIMAL(18, 4),
    IloscRw DECIMAL(18, 4), -- issued so far
    IloscZ DECIMAL(18, 4), -- to be returned
    Cena DECIMAL(18, 4),
    Partia NVARCHAR(30),
    Glowny BIT, -- the main component
    Il_Api DECIMAL(18, 4), -- the content of active ingredient, and its unit
    Jm_Api NVARCHAR(10),
    DokRw INT
);
CREATE INDEX PrdAlert_NrZlec ON PrdAlert (NrZlec, Indeks);

-- The settlement of an order's materials.
CREATE TABLE PrdRozl (
    Lp INT NOT NULL PRIMARY KEY,
    NrZlec NVARCHAR(30) NOT NULL,
    DataR DATE,
    Indeks NVARCHAR(30) NOT NULL,
    Nazwa NVARCHAR(200),
    IdMagaz NVARCHAR(10),
    IloscZl DECIMAL(18, 4), -- the norm
    IloscW DECIMAL(18, 4), -- issued; for cullet, minus what was received
    Ilosc DECIMAL(18, 4), -- to be issued
    IloscZ DECIMAL(18, 4), -- to be returned
    Cena DECIMAL(18, 4),
    Partia NVARCHAR(30),
    IdPart INT,
    Glowny BIT
);
CREATE INDEX PrdRozl_NrZlec ON PrdRozl (NrZlec, Indeks);

-- Production reports. One is open while DokPw is NULL or 0.
CREATE TABLE PrdRapProd (
    IdRap INT NOT NULL PRIMARY KEY,
    IdZlec INT,
    NrZlec NVARCHAR(30) NOT NULL,
    KlasC NVARCHAR(50),
    DataR DATE,
    Indeks NVARCHAR(30) NOT NULL,
    Nazwa NVARCHAR(200),
    Jm NVARCHAR(10),
    Ilosc DECIMAL(18, 4),
    Ilosc2 DECIMAL(18, 4), -- bottles broken
    IloscPw DECIMAL(18, 4), -- received so far
    Magazyn NVARCHAR(10),
    DokPw INT
);
CREATE INDEX PrdRapProd_NrZlec ON PrdRapProd (NrZlec);

-- Reports on whole orders.
CREATE TABLE PrdRapZak (
    IdRap INT NOT NULL PRIMARY KEY,
    NrZlec NVARCHAR(30),
    KlasC NVARCHAR(50),
    Magazyn NVARCHAR(10)
);

-- Working tables of the ERP suite, which Kalvero only requires to be there.

CREATE TABLE KatAn (Id INT NOT NULL PRIMARY KEY);
CREATE TABLE PartiePrn (Id INT NOT NULL PRIMARY KEY);
CREATE TABLE PrdAdt (Id INT NOT NULL PRIMARY KEY);
CREATE TABLE PrdAdtOp (Id INT NOT NULL PRIMARY KEY);
CREATE TABLE PrdKonf (Id INT NOT NULL PRIMARY KEY);
CREATE TABLE PrdKsAkc (Id INT NOT NULL PRIMARY KEY);
CREATE TABLE PrdRuch (Id INT NOT NULL PRIMARY KEY);
CREATE TABLE PrdStAkc (Id INT NOT NULL PRIMARY KEY);
CREATE TABLE PrdTypDok (Id INT NOT NULL PRIMARY KEY);
CREATE TABLE PrdWolumen (Id INT NOT NULL PRIMARY KEY);
CREATE TABLE PrdWyd (Id INT NOT NULL PRIMARY KEY);
CREATE TABLE Raport (Id INT NOT NULL PRIMARY KEY);
