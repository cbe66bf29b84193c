SELECT PrdRozl.*,PrdZlec.Partia AS PartProd
,ISNULL((SELECT Ilosc FROM StanyMag (NOLOCK) WHERE [Index]=PrdRozl.Indeks AND Mag=PrdRozl.IdMagaz),0) AS Stan
,Towary.TypTow,Towary.GrupaT,Towary.KrajWg,Towary.Firma,Towary.MgPar
,ISNULL((SELECT KodyZus.Opis FROM KodyZus (NOLOCK) WHERE KodyZus.Rodzaj='91' 
AND KodyZus.Kod=Towary.GrupaT),'') AS GrupaTOp
,ISNULL((SELECT KodyZus.Opis FROM KodyZus (NOLOCK) WHERE KodyZus.Rodzaj='P6' 
AND KodyZus.Kod=Towary.KrajWg),'') AS KrajOp
,ISNULL((SELECT KodyZus.Opis FROM KodyZus (NOLOCK) WHERE KodyZus.Rodzaj='94' 
AND KodyZus.Kod=Towary.Firma),'') AS FirmaOp
,PrdRozl.Indeks AS ProdIndeks,PrdRozl.NrZlec AS ProdNrZlec,0 AS IloscRw,PrdZlec.KodZlec,PrdZlec.Nazwa AS PrNazwa,PrdZlec.Indeks AS PrIndeks,PrdZlec.DataWpr,
PrdZlec.DataRoz,PrdZlec.DataRozP,PrdZlec.DataZak,PrdZlec.DataZakP,PrdZlec.CzasRoz,PrdZlec.CzasRozP
,PrdZlec.CzasZak,PrdZlec.CzasZakP,PrdZlec.ZlStatus,PrdZlec.KlasC,PrdZlec.Partia AS PartProd,PrdZlec.DataW
,PrdZlec.TypZl,PrdZlec.TypDok,PrdZlec.Rok,PrdZlec.Magazyn,PrdZlec.DataWyp,PrdZlec.Il_Prod,PrdZlec.IdZlec
 FROM PrdRozl (NOLOCK),PrdZlec (NOLOCK),Towary (NOLOCK) WHERE (PrdRozl.NrZlec=PrdZlec.NrZlec AND 
PrdZlec.Status IN (10,50) AND PrdRozl.Indeks=Towary.Kod AND (IDMAGAZ='01SU' OR IDMAGAZ='02OP' OR IDMAGAZ='03WG' OR IDMAGAZ='09MO'))
 AND ((SELECT COUNT(*) FROM PrdAlert (NOLOCK) WHERE NrZlec=PrdRozl.NrZlec AND Indeks=PrdRozl.Indeks AND ISNULL(DokRw,0)=0)=0 OR PrdZlec.Status=50)
##WHERE## ORDER BY NrZlec,Lp
