SELECT PrdAlert.*
,ISNULL((SELECT Ilosc FROM StanyMag (NOLOCK) WHERE [Index]=PrdAlert.Indeks AND Mag=PrdAlert.IdMagaz),0) AS Stan
,Towary.TypTow,Towary.GrupaT,Towary.KrajWg,Towary.Firma,Towary.JmDef,Towary.MgPar,ISNULL((SELECT KodyZus.Opis FROM KodyZus (NOLOCK) WHERE KodyZus.Rodzaj='91' 
AND KodyZus.Kod=Towary.GrupaT),'') AS GrupaTOp
,ISNULL((SELECT KodyZus.Opis FROM KodyZus (NOLOCK) WHERE KodyZus.Rodzaj='P6' 
AND KodyZus.Kod=Towary.KrajWg),'') AS KrajOp
,ISNULL((SELECT KodyZus.Opis FROM KodyZus (NOLOCK) WHERE KodyZus.Rodzaj='94' 
AND KodyZus.Kod=Towary.Firma),'') AS FirmaOp
,PrdAlert.Indeks AS ProdIndeks,PrdAlert.NrZlec AS ProdNrZlec
,PrdZlec.KodZlec,PrdZlec.Nazwa AS PrNazwa,PrdZlec.Indeks AS PrIndeks,PrdZlec.DataWpr,
PrdZlec.DataRoz,PrdZlec.DataRozP,PrdZlec.DataZak,PrdZlec.DataZakP,PrdZlec.CzasRoz,PrdZlec.CzasRozP
,PrdZlec.CzasZak,PrdZlec.CzasZakP,PrdZlec.ZlStatus,PrdZlec.KlasC,PrdZlec.Partia AS PartProd,PrdZlec.DataW
,PrdZlec.TypZl,PrdZlec.TypDok,PrdZlec.Rok,PrdZlec.Magazyn,PrdZlec.DataWyp,PrdZlec.Il_Prod
 FROM PrdAlert (NOLOCK),PrdZlec (NOLOCK),Towary (NOLOCK) WHERE ISNULL(PrdAlert.DokRw,0)=0 AND 
PrdAlert.NrZlec=PrdZlec.NrZlec AND PrdAlert.Indeks=Towary.Kod 
AND (PrdZlec.Status=10)
 AND (IdMagaz='01SU' OR IdMagaz='02OP' OR IdMagaz='03WG' OR IdMagaz='09MO')
##WHERE## ORDER BY Lp
