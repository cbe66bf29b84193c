-- A small bottling plant in the middle of December 2026. It fills juice, water and a quince liqueur.

INSERT INTO Magazyn (Kod, Nazwa) VALUES
    ('01SU', N'Magazyn surowców'),
    ('02OP', N'Magazyn opakowań'),
    ('03WG', N'Wyroby gotowe'),
    ('04SP', N'Skład podatkowy'),
    ('09MO', N'Odpady i stłuczka');

-- A storekeeper who may not see the bonded warehouse. These are rights, and no login.
INSERT INTO Uprawn ([User], Obiekt, Kod, Prawa) VALUES
    ('magazynier', 'MAGAZYN', '01SU', '1111'),
    ('magazynier', 'MAGAZYN', '02OP', '1111'),
    ('magazynier', 'MAGAZYN', '03WG', '1111'),
    ('magazynier', 'MAGAZYN', '04SP', '1000'),
    ('magazynier', 'MAGAZYN', '09MO', '1111');

INSERT INTO KodyZus (Rodzaj, Kod, Opis) VALUES
    ('P8', 'S', N'Surowiec'), ('P8', 'O', N'Opakowanie'), ('P8', 'W', N'Wyrób gotowy'), ('P8', 'X', N'Odpad'),
    ('91', 'SOK', N'Soki i koncentraty'), ('91', 'WOD', N'Wody'), ('91', 'ALK', N'Alkohole'),
    ('91', 'DOD', N'Dodatki spożywcze'), ('91', 'SZK', N'Szkło'), ('91', 'ZAM', N'Zamknięcia i etykiety'),
    ('P6', 'PL', N'Polska'), ('P6', 'CZ', N'Czechy'), ('P6', 'IT', N'Włochy'),
    ('94', 'ZR', N'Źródlanka'), ('94', 'SD', N'Słoneczny Sad');

INSERT INTO Towary (Kod, Nazwa, TypTow, GrupaT, KrajWg, Firma, JmDef, MgPar) VALUES
    ('10S001', N'Sok jabłkowy 0,33 l', 'W', 'SOK', 'PL', 'SD', 'szt', 1),
    ('10S002', N'Nektar żurawinowy 0,33 l', 'W', 'SOK', 'PL', 'SD', 'szt', 1),
    ('10W001', N'Woda źródlana 0,7 l', 'W', 'WOD', 'PL', 'ZR', 'szt', 1),
    ('11N001', N'Nalewka pigwowa 0,5 l', 'W', 'ALK', 'PL', 'SD', 'szt', 1),
    ('20K001', N'Koncentrat jabłkowy', 'S', 'SOK', 'PL', NULL, 'kg', 1),
    ('20K002', N'Żurawina, koncentrat', 'S', 'SOK', 'PL', NULL, 'kg', 1),
    ('21C001', N'Cukier biały', 'S', 'DOD', 'PL', NULL, 'kg', 0),
    ('21D001', N'Dwutlenek węgla', 'S', 'DOD', 'CZ', NULL, 'kg', 0),
    ('22S001', N'Spirytus rektyfikowany 96%', 'S', 'ALK', 'PL', NULL, 'l', 1),
    ('74B050', N'Banderola 0,5 l', 'O', 'ZAM', 'PL', NULL, 'szt', 0),
    ('75K001', N'Kapsel złoty', 'O', 'ZAM', 'IT', NULL, 'szt', 0),
    ('75L001', N'Łezka na szyjkę', 'O', 'ZAM', 'PL', 'ZR', 'szt', 0),
    ('76B033', N'Butelka 0,33 l', 'O', 'SZK', 'CZ', NULL, 'szt', 0),
    ('76B050', N'Butelka ozdobna 0,5 l', 'O', 'SZK', 'IT', NULL, 'szt', 0),
    ('76B070', N'Butelka zielona 0,7 l', 'O', 'SZK', 'PL', NULL, 'szt', 0),
    ('80S005', N'Stłuczka szklana', 'X', 'SZK', 'PL', NULL, 'kg', 0);

-- A hundred bottles weigh so many kilograms. Nobody has weighed the ornamental one.
INSERT INTO TowarJm (Indeks, Kod, Mn) VALUES
    ('76B033', 'szt', 21), ('76B033', 'pal', 2640), ('76B070', 'szt', 38.5);

INSERT INTO StanyMag ([Index], Mag, Ilosc) VALUES
    ('10S001', '03WG', 9600), ('10W001', '03WG', 4200), ('11N001', '04SP', 360),
    ('20K001', '01SU', 2450.5), ('20K002', '01SU', 180), ('21C001', '01SU', 3200), ('21D001', '01SU', 410),
    ('22S001', '04SP', 950), ('74B050', '04SP', 5000),
    ('75K001', '02OP', 84000), ('75L001', '02OP', 6500),
    ('76B033', '02OP', 52800), ('76B050', '02OP', 2400), ('76B070', '02OP', 15000),
    ('80S005', '09MO', 312.4);

INSERT INTO PrdKlas (IdKlas, Nazwa, Magazyn) VALUES
    (1, N'Rozlew soków', '03WG'), (2, N'Rozlew wód', '03WG'), (3, N'Nalewki', '04SP');

INSERT INTO PrdZlec (IdZlec, NrZlec, KodZlec, Indeks, Nazwa, KlasC, Status, ZlStatus, TypZl, TypDok, Rok, Magazyn,
    Partia, Il_Prod, DataWpr, DataRozP, CzasRozP, DataZakP, CzasZakP, DataRoz, CzasRoz, DataZak, CzasZak, DataWyp, DataW)
VALUES
    (1, 'ZP/101/26', 'L1', '10S001', N'Sok jabłkowy 0,33 l', N'Rozlew soków', 50, N'Do rozliczenia', N'Seryjne', 'ZP',
        '2026', '03WG', 'J261130', 12000, '2026-11-27', '2026-11-30', '06:00', '2026-12-01', '14:00',
        '2026-11-30', '06:20', '2026-12-01', '13:10', '2026-12-01', '2027-12-01'),
    (2, 'ZP/102/26', 'L2', '10W001', N'Woda źródlana 0,7 l', N'Rozlew wód', 10, N'W produkcji', N'Seryjne', 'ZP',
        '2026', '03WG', 'W261214', 5400, '2026-12-10', '2026-12-14', '06:00', '2026-12-16', '14:00',
        '2026-12-14', '06:05', NULL, NULL, '2026-12-15', '2028-06-15'),
    (3, 'ZP/103/26', 'L1', '10S002', N'Nektar żurawinowy 0,33 l', N'Rozlew soków', 10, N'W produkcji', N'Seryjne', 'ZP',
        '2026', '03WG', 'N261215', 3000, '2026-12-11', '2026-12-15', '06:00', '2026-12-17', '22:00',
        '2026-12-15', '07:30', NULL, NULL, '2026-12-15', '2027-09-15'),
    (4, 'ZP/104/26', 'L3', '11N001', N'Nalewka pigwowa 0,5 l', N'Nalewki', 10, N'W produkcji', N'Na zamówienie', 'ZP',
        '2026', '04SP', 'P261215', 400, '2026-12-11', '2026-12-15', '08:00', '2026-12-18', '16:00',
        '2026-12-15', '08:00', NULL, NULL, '2026-12-15', NULL),
    (5, 'ZP/105/26', 'L1', '10S001', N'Sok jabłkowy 0,33 l', N'Rozlew soków', 0, N'Planowane', N'Seryjne', 'ZP',
        '2026', '03WG', 'J261221', 0, '2026-12-14', '2026-12-21', '06:00', '2026-12-22', '14:00',
        NULL, NULL, NULL, NULL, NULL, '2027-12-21');

INSERT INTO PrdSpZl (IdZlec, Lp, Indeks, Typ, Ilosc) VALUES
    (1, 1, '20K001', 'S', 660), (1, 2, '76B033', 'S', 12000), (1, 3, '75K001', 'S', 12000),
    (2, 1, '21D001', 'S', 33.6), (2, 2, '76B070', 'S', 8000), (2, 3, '75K001', 'S', 8000), (2, 4, '75L001', 'S', 8000),
    (3, 1, '20K002', 'S', 148.5), (3, 2, '21C001', 'S', 297), (3, 3, '76B033', 'S', 9000), (3, 4, '75K001', 'S', 9000),
    (4, 1, '22S001', 'S', 187.5), (4, 2, '21C001', 'S', 120), (4, 3, '76B050', 'S', 1200), (4, 4, '74B050', 'S', 1200),
    (5, 1, '20K001', 'S', 660), (5, 2, '76B033', 'S', 12000), (5, 3, '75K001', 'S', 12000);

INSERT INTO DokHead (IdDok, Typ, Rok, Numer, Data, [User]) VALUES
    (1, 'RW', 2026, 1, '2026-11-30', 'magazynier'),
    (2, 'PW', 2026, 1, '2026-11-30', 'magazynier'),
    (3, 'RW', 2026, 2, '2026-12-14', 'magazynier'),
    (4, 'PW', 2026, 2, '2026-12-01', 'magazynier');

INSERT INTO DokPoz (IdDok, Lp, Indeks, Magazyn, Ilosc, Cena, NrZlec, IdZlec, Partia, IdPart, IdRap, LpZap) VALUES
    (1, 1, '20K001', '01SU', 660, 7.8, 'ZP/101/26', 1, 'K2609', 41, NULL, 1),
    (1, 2, '76B033', '02OP', 12000, 0.31, 'ZP/101/26', 1, NULL, NULL, NULL, 2),
    (1, 3, '75K001', '02OP', 12200, 0.04, 'ZP/101/26', 1, NULL, NULL, NULL, 3),
    (2, 1, '10S001', '03WG', 7200, NULL, 'ZP/101/26', 1, 'J261130', NULL, 1, NULL),
    (3, 1, '21D001', '01SU', 33.6, 1.9, 'ZP/102/26', 2, NULL, NULL, NULL, 2),
    (3, 2, '75K001', '02OP', 5000, 0.04, 'ZP/102/26', 2, NULL, NULL, NULL, 3),
    (3, 3, '76B070', '02OP', 5000, 0.52, 'ZP/102/26', 2, NULL, NULL, NULL, 6),
    (4, 1, '10S001', '03WG', 2400, NULL, 'ZP/101/26', 1, 'J261130', NULL, 2, NULL),
    (4, 2, '80S005', '09MO', 12.6, 0.1, 'ZP/101/26', 1, NULL, NULL, NULL, 4);

-- The first two are settled. The labels of the sixth are not all in stock.
INSERT INTO PrdAlert (Lp, IdZlec, NrZlec, DataP, Indeks, Nazwa, IdMagaz, Ilosc, IloscRw, IloscZ, Cena, Partia, Glowny,
    Il_Api, Jm_Api, DokRw)
VALUES
    (1, 1, 'ZP/101/26', '2026-11-30', '20K001', N'Koncentrat jabłkowy', '01SU', 660, 660, 0, 7.8, 'K2609', 1, 0, NULL, 1),
    (2, 2, 'ZP/102/26', '2026-12-14', '21D001', N'Dwutlenek węgla', '01SU', 33.6, 33.6, 0, 1.9, NULL, 0, 0, NULL, 3),
    (3, 2, 'ZP/102/26', '2026-12-14', '75K001', N'Kapsel złoty', '02OP', 8000, 5000, 0, 0.04, NULL, 0, 0, NULL, 0),
    (4, 3, 'ZP/103/26', '2026-12-15', '20K002', N'Żurawina, koncentrat', '01SU', 148.5, 0, 0, 31.5, 'K2611', 1, 0, NULL, NULL),
    (5, 3, 'ZP/103/26', '2026-12-15', '21C001', N'Cukier biały', '01SU', 297, 0, 0, 3.2, NULL, 0, 0, NULL, NULL),
    (6, 2, 'ZP/102/26', '2026-12-15', '75L001', N'Łezka na szyjkę', '02OP', 8000, 0, 0, 0.02, NULL, 0, 0, NULL, NULL),
    (7, 3, 'ZP/103/26', '2026-12-15', '75K001', N'Kapsel złoty', '02OP', 9000, 0, 0, 0.04, NULL, 0, 0, NULL, NULL),
    (8, 4, 'ZP/104/26', '2026-12-15', '22S001', N'Spirytus rektyfikowany 96%', '04SP', 187.5, 0, 0, 9.4, 'S2610', 1, 180, 'l100', NULL),
    (9, 4, 'ZP/104/26', '2026-12-15', '74B050', N'Banderola 0,5 l', '04SP', 1200, 0, 0, 0.05, NULL, 0, 0, NULL, NULL),
    (10, 4, 'ZP/104/26', '2026-12-16', '21C001', N'Cukier biały', '01SU', 120, 0, 0, 3.2, NULL, 0, 0, NULL, NULL),
    (11, 5, 'ZP/105/26', '2026-12-21', '20K001', N'Koncentrat jabłkowy', '01SU', 660, 0, 0, 7.8, 'K2609', 1, 0, NULL, NULL);

INSERT INTO PrdRozl (Lp, NrZlec, DataR, Indeks, Nazwa, IdMagaz, IloscZl, IloscW, Ilosc, IloscZ, Cena, Partia, IdPart, Glowny)
VALUES
    (1, 'ZP/101/26', '2026-12-01', '20K001', N'Koncentrat jabłkowy', '01SU', 647.5, 660, 0, 12.5, 7.8, 'K2609', 41, 1),
    (2, 'ZP/101/26', '2026-12-01', '76B033', N'Butelka 0,33 l', '02OP', 12090, 12000, 90, 0, 0.31, NULL, NULL, 0),
    (3, 'ZP/101/26', '2026-12-01', '75K001', N'Kapsel złoty', '02OP', 12000, 12200, 0, 200, 0.04, NULL, NULL, 0),
    (4, 'ZP/101/26', '2026-12-01', '80S005', N'Stłuczka szklana', '09MO', 0, -12.6, 0, 0, 0.1, NULL, NULL, 0),
    (5, 'ZP/102/26', '2026-12-15', '21D001', N'Dwutlenek węgla', '01SU', 33.6, 33.6, 0, 0, 1.9, NULL, NULL, 0),
    (6, 'ZP/102/26', '2026-12-15', '76B070', N'Butelka zielona 0,7 l', '02OP', 8000, 5000, 3000, 0, 0.52, NULL, NULL, 0),
    (7, 'ZP/102/26', '2026-12-15', '75K001', N'Kapsel złoty', '02OP', 8000, 5000, 3000, 0, 0.04, NULL, NULL, 0),
    (8, 'ZP/103/26', '2026-12-15', '76B033', N'Butelka 0,33 l', '02OP', 9000, 0, 9000, 0, 0.31, NULL, NULL, 0),
    (9, 'ZP/104/26', '2026-12-15', '76B050', N'Butelka ozdobna 0,5 l', '02OP', 1200, 0, 1200, 0, 1.45, NULL, NULL, 0);

-- The first is received, the second in part. The fifth has no warehouse yet.
INSERT INTO PrdRapProd (IdRap, IdZlec, NrZlec, KlasC, DataR, Indeks, Nazwa, Jm, Ilosc, Ilosc2, IloscPw, Magazyn, DokPw)
VALUES
    (1, 1, 'ZP/101/26', N'Rozlew soków', '2026-11-30', '10S001', N'Sok jabłkowy 0,33 l', 'szt', 7200, 60, 7200, '03WG', 2),
    (2, 1, 'ZP/101/26', N'Rozlew soków', '2026-12-01', '10S001', N'Sok jabłkowy 0,33 l', 'szt', 4800, 30, 2400, '03WG', 0),
    (3, 2, 'ZP/102/26', N'Rozlew wód', '2026-12-14', '10W001', N'Woda źródlana 0,7 l', 'szt', 3000, 24, NULL, '03WG', NULL),
    (4, 2, 'ZP/102/26', N'Rozlew wód', '2026-12-15', '10W001', N'Woda źródlana 0,7 l', 'szt', 2400, 16, NULL, '03WG', NULL),
    (5, 3, 'ZP/103/26', N'Rozlew soków', '2026-12-15', '10S002', N'Nektar żurawinowy 0,33 l', 'szt', 3000, 0, NULL, NULL, NULL),
    (6, 4, 'ZP/104/26', N'Nalewki', '2026-12-15', '11N001', N'Nalewka pigwowa 0,5 l', 'szt', 400, 3, NULL, '04SP', NULL);

INSERT INTO PrdRapZak (IdRap, NrZlec, KlasC, Magazyn) VALUES (1, 'ZP/101/26', N'Rozlew soków', NULL);

INSERT INTO Printer (Nazwa) VALUES (N'Biuro'), (N'Hala rozlewu');

INSERT INTO Etykiety (Tresc) VALUES (N'Woda źródlana 0,7 l, partia W261214, paleta 1
');
