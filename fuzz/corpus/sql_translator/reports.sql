SELECT PrdRapProd.*,PrdZlec.Partia AS Partia,PrdZlec.DataW,Towary.TypTow,Towary.GrupaT
,Towary.Firma,Towary.KrajWg,ISNULL((SELECT KodyZus.Opis FROM KodyZus (NOLOCK) WHERE KodyZus.Rodzaj='91' 
AND KodyZus.Kod=Towary.GrupaT),'') AS GrupaTOp
,ISNULL((SELECT KodyZus.Opis FROM KodyZus (NOLOCK) WHERE KodyZus.Rodzaj='P6' 
AND KodyZus.Kod=Towary.KrajWg),'') AS KrajOp
,ISNULL((SELECT KodyZus.Opis FROM KodyZus (NOLOCK) WHERE KodyZus.Rodzaj='94' 
AND KodyZus.Kod=Towary.Firma),'') AS FirmaOp
,PrdZlec.KodZlec,PrdZlec.Nazwa AS PrNazwa,PrdZlec.Indeks AS PrIndeks,PrdZlec.DataWpr,
PrdZlec.DataRoz,PrdZlec.DataRozP,PrdZlec.DataZak,PrdZlec.DataZakP,PrdZlec.CzasRoz,PrdZlec.CzasRozP
,PrdZlec.CzasZak,PrdZlec.CzasZakP,PrdZlec.ZlStatus,PrdZlec.KlasC,PrdZlec.Partia AS PartProd
,PrdZlec.TypZl,PrdZlec.TypDok,PrdZlec.Rok,PrdZlec.Magazyn AS MagZl,PrdZlec.DataWyp FROM PrdRapProd (NOLOCK),PrdZlec (NOLOCK),Towary (NOLOCK) WHERE Towary.Kod=PrdRapProd.Indeks AND 
PrdZlec.NrZlec=PrdRapProd.NrZlec AND ISNULL(PrdRapProd.DokPw,0)=0 AND (PrdRapProd.Magazyn='01SU' OR PrdRapProd.Magazyn='02OP' OR PrdRapProd.Magazyn='03WG' OR PrdRapProd.Magazyn='09MO')
##WHERE##
