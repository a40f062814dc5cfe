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

-- The stamp-duty query's work table, and its three lists: the unpaid slips ("N"), the paid slips
-- not yet declared ("P") and the declared rows ("d", which "D" selects since texts compare
-- without regard to case). A row whose act is not in Tipos_Sellos shows in no list.
-- @command C_Tmp_Consulta_Sellos
-- @updatable Tmp_Consulta_Sellos
SELECT * FROM Tmp_Consulta_Sellos

-- @command C_Tmp_Consulta_Sellos_No_pagados
SELECT T.Nro_Boleta AS Nro_Boleta,
       T.Dominio AS Dominio,
       T.modanio AS "Mod_Año",
       T.Des_mar_mod AS Marca_y_Modelo,
       CAST(T.Nro_sello AS TEXT) || ' - ' || IFNULL(S.Desc_Corta, '') AS Tipo_Sello,
       T.Tasacion AS Tasacion,
       T.Pactado AS Pactado,
       T.Fecha_Pago AS Fecha_Pago,
       T.Fecha_otorgamiento AS Fecha_otorgamiento,
       CASE WHEN T.Con_sello_a_Cuenta = 'P' THEN 'Pagado Fuera Registro'
            WHEN T.Con_sello_a_Cuenta = 'D' THEN 'Diferencia' ELSE '' END AS Con_Sello_a_Cuenta,
       T.Fecha_otorg_sello_a_cuenta AS Fecha_otorg_sello_a_cuenta,
       T.Nro_Sem_Anio AS Nro_sem_anio,
       T.Nro_orden_diferencia AS Nro_orden_diferencia,
       T.Imp_sello_Calculado AS Imp_sello_Calculado,
       T.Importe_Fojas AS Importe_fojas,
       T.interes AS Interes,
       T.Interes_sello_a_Cuenta AS Interes_sello_a_Cuenta,
       T.Imp_Total_a_Pagar AS Imp_Total_a_Pagar,
       T.Nro_Caja_sello_a_cuenta AS Nro_Caja_sello_a_cuenta,
       T.Nro_Recibo AS Nro_Recibo,
       IFNULL(T.Tipo_CeroOcho, '') || ' Nº ' || IFNULL(T.Nro_CeroOcho, '') AS Comprobante_Asociado
FROM Tmp_Consulta_Sellos AS T
INNER JOIN Tipos_Sellos AS S ON S.Nro_Sello = T.Nro_sello
WHERE T.Tipo_Consulta = 'N'
ORDER BY T.rowid

-- @command C_Tmp_Consulta_Sellos_Pagados
SELECT T.Nro_Boleta AS Nro_Boleta,
       T.Dominio AS Dominio,
       T.modanio AS "Mod_Año",
       T.Des_mar_mod AS Marca_y_Modelo,
       CAST(T.Nro_sello AS TEXT) || ' - ' || IFNULL(S.Desc_Corta, '') AS Tipo_Sello,
       T.Tasacion AS Tasacion,
       T.Pactado AS Pactado,
       T.Fecha_Pago AS Fecha_Pago,
       T.Fecha_otorgamiento AS Fecha_otorgamiento,
       CASE WHEN T.Con_sello_a_Cuenta = 'P' THEN 'Pagado Fuera Registro'
            WHEN T.Con_sello_a_Cuenta = 'D' THEN 'Diferencia' ELSE '' END AS Con_Sello_a_Cuenta,
       T.Fecha_otorg_sello_a_cuenta AS Fecha_otorg_sello_a_cuenta,
       T.Nro_Sem_Anio AS Nro_sem_anio,
       T.Nro_orden_diferencia AS Nro_orden_diferencia,
       T.Imp_sello_Calculado AS Imp_sello_Calculado,
       T.Importe_Fojas AS Importe_fojas,
       T.interes AS Interes,
       T.Interes_sello_a_Cuenta AS Interes_sello_a_Cuenta,
       T.Imp_Total_a_Pagar AS Imp_Total_a_Pagar,
       T.Nro_Caja_sello_a_cuenta AS Nro_Caja_sello_a_cuenta,
       T.Nro_Recibo AS Nro_Recibo,
       IFNULL(T.Tipo_CeroOcho, '') || ' Nº ' || IFNULL(T.Nro_CeroOcho, '') AS Comprobante_Asociado
FROM Tmp_Consulta_Sellos AS T
INNER JOIN Tipos_Sellos AS S ON S.Nro_Sello = T.Nro_sello
WHERE T.Tipo_Consulta = 'P'
ORDER BY T.rowid

-- @command C_Tmp_Consulta_Sellos_en_DDJJ
SELECT T.Nro_Boleta AS Nro_Boleta,
       T.Dominio AS Dominio,
       T.modanio AS "Mod_Año",
       T.Des_mar_mod AS Marca_y_Modelo,
       CAST(T.Nro_sello AS TEXT) || ' - ' || IFNULL(S.Desc_Corta, '') AS Tipo_Sello,
       T.Tasacion AS Tasacion,
       T.Pactado AS Pactado,
       T.Fecha_Pago AS Fecha_Pago,
       T.Fecha_otorgamiento AS Fecha_otorgamiento,
       CASE WHEN T.Con_sello_a_Cuenta = 'P' THEN 'Pagado Fuera Registro'
            WHEN T.Con_sello_a_Cuenta = 'D' THEN 'Diferencia' ELSE '' END AS Con_Sello_a_Cuenta,
       T.Fecha_otorg_sello_a_cuenta AS Fecha_otorg_sello_a_cuenta,
       T.Nro_orden_diferencia AS Nro_orden_diferencia,
       T.Imp_sello_Calculado AS Imp_sello_Calculado,
       T.Importe_Fojas AS Importe_fojas,
       T.interes AS Interes,
       T.Interes_sello_a_Cuenta AS Interes_sello_a_Cuenta,
       T.Imp_Total_a_Pagar AS Imp_Total_a_Pagar,
       T.Nro_Caja_sello_a_cuenta AS Nro_Caja_sello_a_cuenta,
       T.Nro_Recibo AS Nro_Recibo,
       CAST(T.Nro_Semana AS TEXT) || '-' || substr(T.Fecha_Desde, 1, 4) ||
           CASE WHEN T.Rectificativa <> 0 THEN 'Rect ' || CAST(T.Rectificativa AS TEXT)
                ELSE ' ' END AS En_DDJJ,
       T.Nro_Detalle AS Nro_Orden,
       IFNULL(T.Tipo_CeroOcho, '') || ' Nº ' || IFNULL(T.Nro_CeroOcho, '') AS Comprobante_Asociado,
       T.Fecha_Desde AS Fecha_Desde
FROM Tmp_Consulta_Sellos AS T
INNER JOIN Tipos_Sellos AS S ON S.Nro_Sello = T.Nro_sello
WHERE T.Tipo_Consulta = 'D'
ORDER BY Fecha_Desde, Nro_Orden, T.rowid
