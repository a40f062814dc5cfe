-- Remittances of debt requests, the tax office's answers, and dossiers sent, received and
-- returned. Rows come in the order they were added unless the command orders them.

-- @command C_Cab_Remitos_Solicitudes
-- @updatable Cab_Remitos_Solicitudes
SELECT * FROM Cab_Remitos_Solicitudes

-- @command C_Solicitudes_Deuda
-- @updatable Solicitudes_Deuda
SELECT * FROM Solicitudes_Deuda ORDER BY Nro_Remito, Nro_Orden

-- @command C_Visor_Solicitudes_Deuda
-- @updatable Solicitudes_Deuda
-- @param Param1 int32
SELECT Nro_Orden,
       Dominio,
       CASE
         WHEN Tipo_Solicitud = 'A' THEN 'Alta Imp.'
         WHEN Tipo_Solicitud = 'B' THEN 'Baja Imp.'
         WHEN Tipo_Solicitud = 'T' THEN 'Transferencia'
         ELSE 'Otros Trámites'
       END AS Tipo_de_Solicitud,
       Fecha_Baja AS Fecha_baja,
       CASE WHEN Inexistencia_Deuda <> 0 THEN 'Inexistencia de Deuda' ELSE ' ' END AS Inexistencia_de_deuda,
       Nro_Remito AS Nro_remito
FROM Solicitudes_Deuda
WHERE Nro_Remito = :Param1

-- @command C_Remitos_Respondidos
-- @updatable Remitos_Respondidos
SELECT * FROM Remitos_Respondidos

-- @command C_Envios_de_Legajos
-- @updatable Envios_de_legajos
SELECT * FROM Envios_de_legajos

-- @command C_Recepcion_Legajos
-- @updatable Recep_Devol_de_legajos
SELECT * FROM Recep_Devol_de_legajos WHERE TipoMovimiento = 'R'

-- @command C_Devolucion_Legajos
-- @updatable Recep_Devol_de_legajos
SELECT * FROM Recep_Devol_de_legajos WHERE TipoMovimiento = 'D'

-- @command C_Con_recepcion
-- @updatable Recep_Devol_de_legajos
SELECT * FROM Recep_Devol_de_legajos WHERE TipoMovimiento = 'R' ORDER BY Fecha

-- The answers of one voucher, its text read as a whole number ("00123" is 123), in the order of
-- the remittances and their items.
-- @command C_Remitos_Respondidos_Comprobante
-- @updatable Remitos_Respondidos
-- @param Param1 int32
SELECT * FROM Remitos_Respondidos
WHERE CAST(NroComprobante AS INTEGER) = :Param1
  AND trim(NroComprobante) <> '' AND trim(NroComprobante) NOT GLOB '*[^0-9]*'
ORDER BY Nro_Remito, nro_orden

-- @command C_Condominos_Legajos_Enviados
-- @updatable Condominos_Legajos_Enviados
SELECT * FROM Condominos_Legajos_Enviados

-- @command C_Tmp_Solicitud_deuda
-- @updatable Tmp_Solicitud_Deuda
SELECT * FROM Tmp_Solicitud_Deuda
