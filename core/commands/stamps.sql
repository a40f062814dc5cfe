-- Stamp duty: the slips not yet declared, the detail of the weekly stamp-duty declarations and
-- the paid slips whose payment can be undone. Rows come in key order.

-- @command C_Pagos_sellos
-- @updatable RNAPagos_Sellos
SELECT * FROM RNAPagos_Sellos ORDER BY Nro_Boleta

-- @command C_DDJJ_Sellos_Det
-- @updatable RNA_DDJJ_Sellos_Det
SELECT * FROM RNA_DDJJ_Sellos_Det ORDER BY Nro_Semana, Fecha_Desde, Rectificativa, Nro_Detalle

-- @command C_Deshacer_Sellos
-- @bound
SELECT RNAPagos_Sellos.Nro_Boleta AS Nro_Boleta,
       RNAPagos_Sellos.Dominio AS Dominio,
       CAST(Tipos_Sellos.Nro_Sello AS TEXT) || '-' || IFNULL(Tipos_Sellos.Desc_Corta, '') AS Tipo_de_Sello,
       RNAPagos_Sellos.Fecha_otorgamiento AS Fecha_otorgamiento,
       RNAPagos_Sellos.Fecha_Pago AS Fecha_Pago,
       RNAPagos_Sellos.Imp_Total_a_Pagar AS Imp_Total_a_Pagar
FROM RNAPagos_Sellos
INNER JOIN Tipos_Sellos ON Tipos_Sellos.Nro_Sello = RNAPagos_Sellos.Nro_sello
WHERE RNAPagos_Sellos.Pagado <> 0
ORDER BY Nro_Boleta

-- @command C_DDJJ_Sellos_Cab
-- @updatable RNA_DDJJ_Sellos_Cab
SELECT * FROM RNA_DDJJ_Sellos_Cab ORDER BY Nro_Semana, Fecha_Desde, Rectificativa

-- @command C_DDJJ_Sellos_Det2
SELECT * FROM RNA_DDJJ_Sellos_Det ORDER BY Nro_Semana, Fecha_Desde, Rectificativa, Nro_Detalle

-- @command C_Monto_hasta_Rect_Sellos
-- @param Semana int32
-- @param Desde date
-- @param Param3 int32
SELECT Nro_Semana, Fecha_Desde, Rectificativa, Importe_Recaudado, Otros_Pagos
FROM RNA_DDJJ_Sellos_Cab
WHERE Nro_Semana = :Semana AND Fecha_Desde = :Desde AND Rectificativa <= :Param3
ORDER BY Rectificativa

-- @command C_Nro_orden_Pagos_sellos
SELECT * FROM RNAPagos_Sellos ORDER BY Nro_Boleta
