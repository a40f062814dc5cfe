-- Weekly declarations of the vehicle tax collected: headers, detail lines (provisional ones have
-- Nro_semana -1) and the plate corrections made between two declarations of a week.
--
-- An updatable command's rows come in the order they were added unless it orders them; a
-- read-only command without an order of its own is ordered by its table's key. True is any
-- value other than 0; a yes/no left unset (Null) is false.

-- @command C_DDJJ_Cabecera
-- @updatable RNA_DDJJ_Cabecera
SELECT * FROM RNA_DDJJ_Cabecera

-- @command C_DDJJ_Detalle
-- @updatable RNA_DDJJ_Detalle
SELECT RNA_DDJJ_Detalle.*,
       Tipo_Deuda AS Expr1,
       Dominio AS Expr2,
       Cuota AS Expr4,
       anio AS Expr3
FROM RNA_DDJJ_Detalle
ORDER BY Tipo_Deuda, Dominio, anio, Cuota, Nro_Detalle

-- @command C_DDJJ_Detalle_Viejo
-- @updatable RNA_DDJJ_Detalle
-- @param Param1 int32
-- @param Param2 date
-- @param Param3 int32
SELECT * FROM RNA_DDJJ_Detalle
WHERE Nro_semana = :Param1 AND Fecha_Desde = :Param2 AND Rectificativa = :Param3
ORDER BY Nro_Detalle

-- @command C_DDJJ_detalle_No_Cobrados
-- @param Param1 int32
-- @param Param2 date
-- @param Param3 int32
SELECT * FROM RNA_DDJJ_Detalle
WHERE Nro_semana = :Param1 AND Fecha_Desde = :Param2 AND Rectificativa = :Param3
  AND ((Tipo_Deuda IN ('P', 'C') AND (ifnull(Cobrado, 0) = 0 OR Negativa_Pago <> 0))
       OR (Tipo_Deuda IN ('D', 'M') AND Negativa_Pago <> 0))
ORDER BY Nro_Detalle

-- @command C_DDJJ_Buscar_Borrador_Cobrados
-- @updatable RNA_DDJJ_Detalle
-- @param Param1 text
SELECT * FROM RNA_DDJJ_Detalle
WHERE Nro_semana = -1 AND Tipo_Deuda IN ('P', 'C') AND Cobrado <> 0 AND NroComprobante = :Param1

-- @command C_Monto_hasta_Rect
-- @param Semana int32
-- @param Desde date
-- @param Param3 int32
SELECT Nro_semana, Fecha_Desde, Rectificativa, Importe_Recaudado, Otros_Pagos
FROM RNA_DDJJ_Cabecera
WHERE Nro_semana = :Semana AND Fecha_Desde = :Desde AND Rectificativa <= :Param3
ORDER BY Rectificativa

-- @command C_Modificaciones_DDJJ
-- @param Nro_semana int32
-- @param fecha_desde date
SELECT Anterior.Fecha_Generacion AS Fecha_Generacion,
       Anterior.Hora_Generacion AS Hora_Generacion,
       Rectificacion.Fecha_Generacion AS Expr1,
       Rectificacion.Hora_Generacion AS Expr2,
       Rectificacion.nro_orden_modif AS nro_orden_modif,
       Cambio.Dominio_Antes AS Dominio_Antes,
       Cambio.Dominio_Despues AS Dominio_Despues,
       Cambio.Marca_operacion AS Marca_operacion
FROM RNA_DDJJ_Cabecera AS Rectificacion
     INNER JOIN RNA_DDJJ_Cabecera AS Anterior
             ON Anterior.Nro_semana = Rectificacion.Nro_semana
            AND Anterior.Fecha_Desde = Rectificacion.Fecha_Desde
            AND Anterior.Rectificativa = Rectificacion.Rectificativa - 1
     INNER JOIN RNAOperaciones_Modif_Dominio AS Cambio
             ON datetime(julianday(Cambio.Fecha) + julianday(Cambio.hora) - julianday('1899-12-30'))
                BETWEEN datetime(julianday(Anterior.Fecha_Generacion)
                                 + julianday(Anterior.Hora_Generacion) - julianday('1899-12-30'))
                    AND datetime(julianday(Rectificacion.Fecha_Generacion)
                                 + julianday(Rectificacion.Hora_Generacion) - julianday('1899-12-30'))
WHERE Rectificacion.Nro_semana = :Nro_semana
  AND Rectificacion.Fecha_Desde = :fecha_desde
  AND Rectificacion.Rectificativa > 0
  AND Rectificacion.Con_modif_dominio <> 0
ORDER BY Expr1, Expr2, Dominio_Antes, Dominio_Despues, Marca_operacion

-- @command C_DDJJ_Detalle_Borrador
-- @updatable RNA_DDJJ_Detalle
SELECT * FROM RNA_DDJJ_Detalle WHERE Nro_semana = -1

-- @command C_DDJJ_Detalle_Por_Nro_Orden
SELECT * FROM RNA_DDJJ_Detalle ORDER BY Nro_semana, anio, Nro_Detalle, Fecha_Desde, Rectificativa

-- The declared rows of one voucher, its text read as a whole number ("00123" is 123); a text
-- that is not all digits is no voucher.
-- @command C_DDJJ_Detalle_Comprobante
-- @param Param1 int32
SELECT * FROM RNA_DDJJ_Detalle
WHERE CAST(NroComprobante AS INTEGER) = :Param1
  AND trim(NroComprobante) <> '' AND trim(NroComprobante) NOT GLOB '*[^0-9]*'
ORDER BY Nro_Semana, Fecha_Desde, Rectificativa, Nro_Detalle
