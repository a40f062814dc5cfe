-- Work tables of the receipt, the fine, the text files, the deposit slips and the stamp-duty
-- and fee declaration preview. Rows come in the order they were added unless the command orders
-- them; the lines of a text file come back ordered by date, time and record type, then in the
-- order they were staged.

-- @command C_Tmp_recibo
-- @updatable Tmp_recibo
SELECT * FROM Tmp_recibo

-- @command C_Tmp_Multas
-- @updatable Tmp_Multa
SELECT * FROM Tmp_Multa

-- @command C_Tmp_texto
-- @updatable Tmp_Texto
SELECT Tmp_Texto.* FROM Tmp_Texto ORDER BY Fecha, Hora, Cod, rowid

-- @command C_Tmp_Recibo_Diskette
-- @updatable Tmp_Recibo_diskette
SELECT * FROM Tmp_Recibo_diskette

-- @command C_Tmp_FA1125
-- @updatable Tmp_FA1125
SELECT * FROM Tmp_FA1125

-- @command C_Tmp_F1323A
-- @updatable Tmp_F1323A
SELECT * FROM Tmp_F1323A

-- @command C_Vista_Previa_Sellos
-- @updatable Vista_previa_DDJJ_Sellos
SELECT * FROM Vista_previa_DDJJ_Sellos

-- @command C_Vista_Previa_Sellos_Consulta
SELECT CASE WHEN Sub_NRO = 1 THEN CAST(NRO_DE_ORDEN AS TEXT) ELSE '-' END AS "Nº_ORDEN",
       FECHA_DE_OTORG_DEL AS FECHA_DE_OTORG_SELLO,
       TIPO_DE_ACTO,
       NRO_DE_RECIBO,
       DOMINIO,
       MOD_ANIO,
       MARCA_Y_MODELO,
       PRECIO_PACTADO_08,
       TASACION_DGR,
       FECHA_PAGO,
       IMPORTE,
       INTERES,
       TOTAL
FROM (SELECT * FROM Vista_previa_DDJJ_Sellos ORDER BY NRO_DE_ORDEN, Sub_NRO, rowid)

-- @command C_Temp_Certificado
-- @updatable tmp_certificado
SELECT * FROM tmp_certificado

-- @command C_Temp_Can_planes
-- @updatable Tmp_CanPlanes
SELECT * FROM Tmp_CanPlanes

-- @command C_Vista_Previa_DDJJ
-- @updatable Vista_previa_DDJJ
SELECT * FROM Vista_previa_DDJJ ORDER BY ID

-- @command C_VP_DDJJ
-- @updatable Vista_previa_DDJJ
-- @param Param1 text
-- @param Param2 text
-- @param Param3 text
SELECT * FROM Vista_previa_DDJJ
WHERE Dominio = :Param1 AND substr(Cuota_Anio, 3, 4) = :Param2 AND Negativa_Pago = :Param3
ORDER BY ID

-- @command C_Tmp_F1126A
-- @updatable Tmp_F1126A
SELECT * FROM Tmp_F1126A

-- @command C_Tmp_F1126B
-- @updatable Tmp_F1126B
SELECT * FROM Tmp_F1126B

-- @command C_TMPF1126B_2
-- @updatable Tmp_F1126B
-- @param Param1 text
-- @param Param2 text
-- @param Param3 text
SELECT * FROM Tmp_F1126B
WHERE Dominio = :Param1 AND substr(Cuota_Anio, 3, 4) = :Param2 AND Negativa_Pago = :Param3

-- @command C_Tmp_Modif_Dominio
-- @updatable Tmp_Modif_dominios
SELECT * FROM Tmp_Modif_dominios

-- @command C_Tmp_Consulta
-- @updatable Tmp_Consulta
SELECT Dominio, Tipo, NroComprobante, Anio, Pagado, Cuota, Nro, Ubicacion, Importe,
       Interes_Fuera_Termino, Interes_Plan_Cuotas, FechaPago, FechaVto1, FechaVto2, Consulta_x,
       Negativa_pago
FROM Tmp_Consulta

-- The four views of the payments query, one per kind, in the order the rows were added (Orden,
-- which no grid shows).
-- @command C_Tmp_Consulta_deuda
SELECT Dominio, Anio, Cuota, Pagado_Texto AS "'Pagado?'", Ubicado_en, COMENTARIOS, Importe,
       Interes_Fuera_Termino AS interes, Interes_Plan_Cuotas, FechaVto1, FechaVto2, FechaPago,
       Negativa_pago, Orden
FROM Tmp_Consulta_Vista WHERE Tipo = 'D' ORDER BY Orden

-- @command C_Tmp_Consulta_Multa
SELECT Dominio, Cuota, Pagado_Texto AS "'Pagado?'", Ubicado_en, COMENTARIOS, Importe, FechaPago,
       Negativa_pago, Orden
FROM Tmp_Consulta_Vista WHERE Tipo = 'M' ORDER BY Orden

-- @command C_Tmp_Consulta_Cert
SELECT Dominio, NroComprobante AS Nro_Comprobante, Pagado_Texto AS "'Pagado?'", Ubicado_en,
       COMENTARIOS, Importe, Interes_Fuera_Termino AS Interes, FechaVto1 AS Fecha_Vto, FechaPago,
       Negativa_pago, Orden
FROM Tmp_Consulta_Vista WHERE Tipo = 'C' ORDER BY Orden

-- @command C_Tmp_Consulta_CanPlan
SELECT Dominio, NroComprobante AS Resol, Anio AS "Año", Cuota, Pagado_Texto AS "'Pagado?'",
       Ubicado_en, COMENTARIOS, Importe, Interes_Fuera_Termino, Interes_Plan_Cuotas,
       FechaVto1 AS Fecha_Vto, FechaPago, Negativa_pago, Orden
FROM Tmp_Consulta_Vista WHERE Tipo = 'P' ORDER BY Orden
