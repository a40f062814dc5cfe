-- Transfers and moves to another province in progress, their co-owners, finalised transfers and
-- deregistrations.
--
-- An updatable command's rows come in the order they were added; the read-only lists are ordered
-- by plate. Today's date comes from the program's clock (:Hoy), never from the engine.

-- @command C_Transferencias
-- @updatable Transferencias_en_tramite
SELECT * FROM Transferencias_en_tramite

-- @command C_Transferencias_Consulta
SELECT Transferencias_en_tramite.Dominio AS Dominio,
       Transferencias_en_tramite.Dominio_Viejo AS Otro_Dominio,
       Transferencias_en_tramite.Fecha_operacion AS Fecha_operacion,
       Transferencias_en_tramite.Fecha_Ultima_Certif_Firma AS Fecha_Ultima_Certificacion_Firma,
       Transferencias_en_tramite.Fecha_Presentacion AS Fecha_Presentacion,
       Transferencias_en_tramite.codmar AS CodMar,
       Transferencias_en_tramite.codmod AS CodMod,
       Marcas.Nombre AS Marca,
       Modelos.Nombre AS Modelo,
       Transferencias_en_tramite.CodDoc AS CodDoc,
       DOCUMENTOS.NombreC AS NombreC,
       Transferencias_en_tramite.NroDoc AS NroDoc,
       Transferencias_en_tramite.Nombre_Nuevo_Duenio AS Nombre_Nuevo_Duenio
FROM Transferencias_en_tramite
     INNER JOIN DOCUMENTOS ON DOCUMENTOS.CodDoc = Transferencias_en_tramite.CodDoc
     INNER JOIN RNAMarMod AS Marcas ON Marcas.CodMar = Transferencias_en_tramite.codmar
                                   AND Marcas.CodMod = 0
     INNER JOIN RNAMarMod AS Modelos ON Modelos.CodMar = Transferencias_en_tramite.codmar
                                    AND Modelos.CodMod = Transferencias_en_tramite.codmod
ORDER BY Dominio

-- @command C_Transferencias_Finalizables
-- @bound
-- @today Hoy
SELECT Transferencias_en_tramite.Dominio AS Dominio,
       Transferencias_en_tramite.Dominio_Viejo AS Otro_Dominio,
       Transferencias_en_tramite.Fecha_operacion AS Fecha_operacion,
       Transferencias_en_tramite.Fecha_Ultima_Certif_Firma AS Fecha_Ultima_Certificacion_Firma,
       Transferencias_en_tramite.Fecha_Presentacion AS Fecha_Presentacion,
       Transferencias_en_tramite.codmar AS CodMar,
       Transferencias_en_tramite.codmod AS CodMod,
       Marcas.Nombre AS Marca,
       Modelos.Nombre AS Modelo,
       Transferencias_en_tramite.CodDoc AS CodDoc,
       DOCUMENTOS.NombreC AS NombreC,
       Transferencias_en_tramite.NroDoc AS NroDoc,
       Transferencias_en_tramite.Nombre_Nuevo_Duenio AS Nombre_Nuevo_Duenio
FROM Transferencias_en_tramite
     INNER JOIN DOCUMENTOS ON DOCUMENTOS.CodDoc = Transferencias_en_tramite.CodDoc
     INNER JOIN RNAMarMod AS Marcas ON Marcas.CodMar = Transferencias_en_tramite.codmar
                                   AND Marcas.CodMod = 0
     INNER JOIN RNAMarMod AS Modelos ON Modelos.CodMar = Transferencias_en_tramite.codmar
                                    AND Modelos.CodMod = Transferencias_en_tramite.codmod
     INNER JOIN RNAPagos ON RNAPagos.Dominio = Transferencias_en_tramite.Dominio
WHERE RNAPagos.FechaVto <= :Hoy
ORDER BY Dominio

-- @command C_Condominos_transferencias
-- @updatable Condominos_transferencias
SELECT * FROM Condominos_transferencias

-- @command C_Condominos_Transferencias_consulta
-- @updatable Condominos_transferencias
SELECT Condominos_transferencias.Dominio,
       Condominos_transferencias.CodDoc,
       Condominos_transferencias.NroDoc,
       RNAContribDG.nombre AS Nombre,
       Condominos_transferencias.Parte,
       Condominos_transferencias.Titular
FROM Condominos_transferencias
     INNER JOIN RNAContribDG ON RNAContribDG.CodDoc = Condominos_transferencias.CodDoc
                            AND RNAContribDG.NroDoc = Condominos_transferencias.NroDoc

-- @command C_Operaciones_Transferencias
-- @updatable RNAOperaciones_Transferencias
SELECT * FROM RNAOperaciones_Transferencias

-- @command C_Bajas_x_Robos
-- @updatable Bajas_x_Robo
SELECT * FROM Bajas_x_Robo

-- @command C_Bajas_en_tramite
-- @updatable Bajas_No_Finalizadas
SELECT * FROM Bajas_No_Finalizadas
