-- Registry fees: fee types, fee slips, the weekly fee declarations and the fee query's work
-- table. These tables have real primary keys, and their commands give the rows in key order.

-- @command C_Tasas_Tipos
-- @bound
SELECT Tasa, Acto, Desc_Corta, Clase, Modo_calculo, Valor FROM Tasas_Tipos ORDER BY Tasa

-- @command C_Tasas_pagos
-- @updatable Tasas_Pagos
SELECT * FROM Tasas_Pagos ORDER BY Nro_Boleta

-- @command C_Tasas_DDJJ_Cabecera
-- @updatable Tasas_DDJJ_Cabecera
SELECT * FROM Tasas_DDJJ_Cabecera ORDER BY Nro_Semana, Fecha_Desde, Rectificativa

-- @command C_Monto_hasta_Rect_Tasas
-- @param Param1 int32
-- @param Param2 date
-- @param Param3 int32
SELECT Nro_semana, Fecha_Desde, Rectificativa, Importe_Recaudado, Otros_Pagos
FROM Tasas_DDJJ_Cabecera
WHERE Nro_semana = :Param1 AND Fecha_Desde = :Param2 AND Rectificativa <= :Param3
ORDER BY Nro_semana, Fecha_Desde, Rectificativa

-- @command C_Tasas_DDJJ_Detalle
-- @updatable Tasas_DDJJ_Detalle
SELECT * FROM Tasas_DDJJ_Detalle ORDER BY Nro_Semana, Fecha_Desde, Rectificativa, Nro_Detalle

-- @command C_Tasas_DDJJ_Detalle2
SELECT * FROM Tasas_DDJJ_Detalle ORDER BY Nro_Semana, Fecha_Desde, Rectificativa, Nro_Detalle

-- @command C_tmp_Tasas_consultas
-- @updatable Tmp_Tasas_Consulta
SELECT * FROM Tmp_Tasas_Consulta ORDER BY ID

-- @command C_tmp_Tasas_ConsultasC
-- @updatable Tmp_Tasas_Consulta
-- @param Param1 text
SELECT Tmp_Tasas_Consulta.*, Tipo_Consulta AS Expr1
FROM Tmp_Tasas_Consulta
WHERE Tipo_Consulta = :Param1
ORDER BY ID

-- @command C_tmp_Consulta_No_Pagadas
SELECT Tmp_Tasas_Consulta.*, Tipo_Consulta AS Expr1
FROM Tmp_Tasas_Consulta
WHERE Tipo_Consulta = 'N'
ORDER BY ID

-- @command C_tmp_Consulta_Pagadas
SELECT Tmp_Tasas_Consulta.*, Tipo_Consulta AS Expr1
FROM Tmp_Tasas_Consulta
WHERE Tipo_Consulta = 'P'
ORDER BY ID
